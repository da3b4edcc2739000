// The text-engine suites over a document's TextStore, and the way the rest
// of the host makes the Refs the suites take and give.
#pragma once

#include <memory>
#include <vector>

#include "host/suite_entry.h"
#include "host/text/text_store.h"
#include "varda_sdk/ate_char_features.h"
#include "varda_sdk/ate_font.h"
#include "varda_sdk/ate_paint.h"
#include "varda_sdk/ate_para_features.h"
#include "varda_sdk/ate_text_frame.h"
#include "varda_sdk/ate_text_range.h"

namespace host::text {

// Every suite of the text engine, for the registry. The tables live as long
// as the process.
std::vector<host::SuiteEntry> textSuites();
// The other text-engine suites the plug-ins import but never call (version
// 1, tables without functions), so that their acquisition succeeds.
std::vector<host::SuiteEntry> textSuitePlaceholders();

// New Refs, owned by the caller (one count; the suites' Release gives it
// back). A Ref keeps only a weak link to the store: after the document is
// gone its functions answer kATEDocumentGoneErr.
TextRangeRef makeTextRangeRef(const std::shared_ptr<TextStore>& store, const TextRange& range);
TextRangesRef makeTextRangesRef(const std::shared_ptr<TextStore>& store,
                                const std::vector<TextRange>& ranges);
TextFrameRef makeTextFrameRef(const std::shared_ptr<TextStore>& store, FrameId frame);
StoryRef makeStoryRef(const std::shared_ptr<TextStore>& store, StoryId story);
ApplicationPaintRef makePaintRef(const host::Color& color);
CharFeaturesRef makeCharFeaturesRef(const CharFeatures& features);
ParaFeaturesRef makeParaFeaturesRef(const ParaFeatures& features);

// What a Ref stands for; false for a null Ref or one of a closed document.
bool textRangeOf(TextRangeRef ref, TextRange* range);
bool textFrameOf(TextFrameRef ref, FrameId* frame, std::shared_ptr<TextStore>* store = nullptr);
bool paintColor(ApplicationPaintRef ref, host::Color* color);
bool charFeaturesOf(CharFeaturesRef ref, CharFeatures* features);
bool paraFeaturesOf(ParaFeaturesRef ref, ParaFeatures* features);

// Releases of the bridge's own Refs, for host code that holds one.
void release(TextRangeRef ref);
void release(TextRangesRef ref);
void release(TextFrameRef ref);
void release(StoryRef ref);
void release(ApplicationPaintRef ref);
void release(CharFeaturesRef ref);
void release(ParaFeaturesRef ref);

}  // namespace host::text
