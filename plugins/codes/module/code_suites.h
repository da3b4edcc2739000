// The suites a code plug-in uses, acquired for each message.
#pragma once

#include "varda_sdk/ai_action_manager.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_document.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_path.h"
#include "varda_sdk/ai_path_style.h"
#include "varda_sdk/ai_text_frame.h"
#include "varda_sdk/ai_transform_art.h"
#include "varda_sdk/ate_char_features.h"
#include "varda_sdk/ate_para_features.h"
#include "varda_sdk/ate_text_range.h"

struct CodeSuites {
  const AIActionManagerSuite* actions = nullptr;
  const AIArtSuite* art = nullptr;
  const AIDocumentSuite* document = nullptr;
  const AILayerSuite* layers = nullptr;
  const AIPathSuite* path = nullptr;
  const AIPathStyleSuite* pathStyle = nullptr;
  const AITextFrameSuite* textFrame = nullptr;
  const AITransformArtSuite* transform = nullptr;
  const TextRangeSuite* range = nullptr;
  const CharFeaturesSuite* charFeatures = nullptr;
  const ParaFeaturesSuite* paraFeatures = nullptr;
};
