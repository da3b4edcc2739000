// The suites of both plug-ins' import tables: one global per row, reached by the
// rest of the plug-in, and the two tables that acquireSuites walks in order.
// Suites whose header is not written yet are held as untyped pointers; giving
// such a global its struct type needs no change of the tables.
#pragma once

#include <cstddef>
#include <type_traits>

#include "varda_sdk/adm_basic.h"
#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_dialog_group.h"
#include "varda_sdk/adm_drawer.h"
#include "varda_sdk/adm_entry.h"
#include "varda_sdk/adm_icon.h"
#include "varda_sdk/adm_item.h"
#include "varda_sdk/adm_list.h"
#include "varda_sdk/adm_notifier.h"
#include "varda_sdk/adm_radio_group.h"
#include "varda_sdk/adm_tracker.h"
#include "varda_sdk/ai_action_manager.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_ate_paint.h"
#include "varda_sdk/ai_blend_style.h"
#include "varda_sdk/ai_custom_color.h"
#include "varda_sdk/ai_document.h"
#include "varda_sdk/ai_document_view.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_matching_art.h"
#include "varda_sdk/ai_md_memory.h"
#include "varda_sdk/ai_menu.h"
#include "varda_sdk/ai_notifier.h"
#include "varda_sdk/ai_path.h"
#include "varda_sdk/ai_path_style.h"
#include "varda_sdk/ai_placed.h"
#include "varda_sdk/ai_plugin.h"
#include "varda_sdk/ai_preference.h"
#include "varda_sdk/ai_shape_construction.h"
#include "varda_sdk/ai_tag.h"
#include "varda_sdk/ai_text_frame.h"
#include "varda_sdk/ai_timer.h"
#include "varda_sdk/ai_transform_art.h"
#include "varda_sdk/ai_undo.h"
#include "varda_sdk/ai_unicode_string.h"
#include "varda_sdk/ai_user.h"
#include "varda_sdk/ate_arrays.h"
#include "varda_sdk/ate_char_features.h"
#include "varda_sdk/ate_font.h"
#include "varda_sdk/ate_kinsoku.h"
#include "varda_sdk/ate_paint.h"
#include "varda_sdk/ate_para_features.h"
#include "varda_sdk/ate_story.h"
#include "varda_sdk/ate_text_frame.h"
#include "varda_sdk/ate_text_range.h"
#include "varda_sdk/basic.h"
#include "varda_sdk/sp_suites.h"

// One row of an import table. The global is reached through two small functions
// instead of a void** so that each global keeps its own pointer type; a row with
// a null store is skipped.
struct SuiteImport {
  const char* name;
  ASInt32 version;
  const void* (*held)();  // the global's value: null while not held
  void (*store)(const void* table);
};

struct SuiteImportTable {
  const SuiteImport* rows;
  size_t count;
};

extern const SuiteImportTable kMergeImports;  // 142 rows
extern const SuiteImportTable kTagImports;    // 141 rows

// The basic suite of the current message (set first thing in PluginMain).
extern SPBasicSuite* sSPBasic;

extern const SPBlocksSuite* sSPBlocks;                       // "SP Blocks Suite" 2
extern const SPAccessSuite* sSPAccess;                       // "SP Access Suite" 3
extern const AIPluginSuite* sPlugin;                         // "AI Plugin Suite" 1003
extern const AIMdMemorySuite* sMdMemory;                     // "AI MdMemory Suite" 1001
extern const void* sRealMath;                                // "AI Real Math Suite" 1001
extern const void* sFixedMath;                               // "AI Fixed Math Suite" 1002
extern const AIArtSuite* sArt;                               // "AI Art Suite" 1013
extern const void* sFilePath;                                // "AI File Path Suite" 1002
extern const void* sRaster;                                  // "AI Raster Suite" 1008
extern const AIPlacedSuite* sPlaced;                         // "AI Placed Suite" 1006
extern const AIShapeConstructionSuite* sShapeConstruction;   // "AI Shape Construction Suite" 1004
extern const AIUserSuite* sUser;                             // "AI User Suite" 1006
extern const AIUserSuite* sUser1008;                         // "AI User Suite" 1008
extern const void* sRuntime;                                 // "AI Runtime Suite" 1007
extern const AIDocumentSuite* sDocument;                     // "AI Document Suite" 1008
extern const AIPathSuite* sPath;                             // "AI Path Suite" 1007
extern const AIMatchingArtSuite* sMatchingArt;               // "AI Matching Art Suite" 1005
extern const AIDocumentViewSuite* sDocumentView;             // "AI Document View Suite" 1009
extern const void* sAIATETextUtil;                           // "AI ATE Text Util Suite" 1002
extern const AITextFrameSuite* sTextFrame;                   // "AI Text Frame Suite" 1001
extern const AIFontSuite* sFont;                             // "AI Font Suite" 1003
extern const void* sForeignObject;                           // "AI Foreign Object Suite" 1002
extern const AIATEPaintSuite* sAIATEPaint;                   // "AIATE Paint Suite" 1001
extern const ApplicationPaintSuite* sATEApplicationPaint;    // "ATE ApplicationPaint Suite" 1
extern const void* sATECompFont;                             // "ATE CompFont Suite" 1
extern const void* sATECompFontClass;                        // "ATE CompFontClass Suite" 1
extern const void* sATECompFontClassSet;                     // "ATE CompFontClassSet Suite" 1
extern const void* sATECompFontComponent;                    // "ATE CompFontComponent Suite" 1
extern const void* sATECompFontSet;                          // "ATE CompFontSet Suite" 1
extern const GlyphRunSuite* sATEGlyphRun;                    // "ATE GlyphRun Suite" 1
extern const GlyphRunsIteratorSuite* sATEGlyphRunsIterator;  // "ATE GlyphRunsIterator Suite" 1
extern const void* sATEMojiKumi;                             // "ATE MojiKumi Suite" 1
extern const void* sATEMojiKumiSet;                          // "ATE MojiKumiSet Suite" 1
extern const TextFrameSuite* sATETextFrame;                  // "ATE TextFrame Suite" 1
extern const void* sATETextFramesIterator;                   // "ATE TextFramesIterator Suite" 1
extern const TextLineSuite* sATETextLine;                    // "ATE TextLine Suite" 1
extern const TextLinesIteratorSuite* sATETextLinesIterator;  // "ATE TextLinesIterator Suite" 1
extern const void* sATETextResources;                        // "ATE TextResources Suite" 1
extern const ApplicationTextResourcesSuite*
    sATEApplicationTextResources;                      // "ATE ApplicationTextResources Suite" 1
extern const void* sATEDocumentTextResources;          // "ATE DocumentTextResources Suite" 1
extern const void* sATEArrayApplicationPaintRef;       // "ATE ArrayApplicationPaintRef Suite" 1
extern const ArrayRealSuite* sATEArrayReal;            // "ATE ArrayReal Suite" 1
extern const void* sATEArrayBool;                      // "ATE ArrayBool Suite" 1
extern const void* sATEArrayInteger;                   // "ATE ArrayInteger Suite" 1
extern const void* sATEArrayLineCapType;               // "ATE ArrayLineCapType Suite" 1
extern const void* sATEArrayFigureStyle;               // "ATE ArrayFigureStyle Suite" 1
extern const void* sATEArrayLineJoinType;              // "ATE ArrayLineJoinType Suite" 1
extern const void* sATEArrayWariChuJustification;      // "ATE ArrayWariChuJustification Suite" 1
extern const void* sATEArrayStyleRunAlignment;         // "ATE ArrayStyleRunAlignment Suite" 1
extern const void* sATEArrayAutoKernType;              // "ATE ArrayAutoKernType Suite" 1
extern const void* sATEArrayBaselineDirection;         // "ATE ArrayBaselineDirection Suite" 1
extern const void* sATEArrayLanguage;                  // "ATE ArrayLanguage Suite" 1
extern const void* sATEArrayFontCapsOption;            // "ATE ArrayFontCapsOption Suite" 1
extern const void* sATEArrayFontBaselineOption;        // "ATE ArrayFontBaselineOption Suite" 1
extern const void* sATEArrayParagraphJustification;    // "ATE ArrayParagraphJustification Suite" 1
extern const void* sATEArrayArrayReal;                 // "ATE ArrayArrayReal Suite" 1
extern const void* sATEArrayBurasagariType;            // "ATE ArrayBurasagariType Suite" 1
extern const void* sATEArrayPreferredKinsokuOrder;     // "ATE ArrayPreferredKinsokuOrder Suite" 1
extern const void* sATEArrayKinsokuRef;                // "ATE ArrayKinsokuRef Suite" 1
extern const void* sATEArrayMojiKumiRef;               // "ATE ArrayMojiKumiRef Suite" 1
extern const void* sATEArrayMojiKumiSetRef;            // "ATE ArrayMojiKumiSetRef Suite" 1
extern const void* sATEArrayTabStopsRef;               // "ATE ArrayTabStopsRef Suite" 1
extern const void* sATEArrayLeadingType;               // "ATE ArrayLeadingType Suite" 1
extern const void* sATEArrayFontRef;                   // "ATE ArrayFontRef Suite" 1
extern const ArrayGlyphIDSuite* sATEArrayGlyphID;      // "ATE ArrayGlyphID Suite" 1
extern const ArrayRealPointSuite* sATEArrayRealPoint;  // "ATE ArrayRealPoint Suite" 1
extern const void* sATEArrayRealMatrix;                // "ATE ArrayRealMatrix Suite" 1
extern const CharFeaturesSuite* sATECharFeatures;      // "ATE CharFeatures Suite" 1
extern const void* sATECharInspector;                  // "ATE CharInspector Suite" 1
extern const void* sATECharStyle;                      // "ATE CharStyle Suite" 1
extern const void* sATECharStyles;                     // "ATE CharStyles Suite" 1
extern const void* sATECharStylesIterator;             // "ATE CharStylesIterator Suite" 1
extern const void* sATEFind;                           // "ATE Find Suite" 1
extern const FontSuite* sATEFont;                      // "ATE Font Suite" 1
extern const void* sATEGlyph;                          // "ATE Glyph Suite" 1
extern const void* sATEGlyphs;                         // "ATE Glyphs Suite" 1
extern const void* sATEGlyphsIterator;                 // "ATE GlyphsIterator Suite" 1
extern const KinsokuSuite* sATEKinsoku;                // "ATE Kinsoku Suite" 1
extern const KinsokuSetSuite* sATEKinsokuSet;          // "ATE KinsokuSet Suite" 1
extern const ParaFeaturesSuite* sATEParaFeatures;      // "ATE ParaFeatures Suite" 1
extern const ParagraphSuite* sATEParagraph;            // "ATE Paragraph Suite" 1
extern const ParagraphsIteratorSuite* sATEParagraphsIterator;  // "ATE ParagraphsIterator Suite" 1
extern const void* sATEParaInspector;                          // "ATE ParaInspector Suite" 1
extern const void* sATEParaStyle;                              // "ATE ParaStyle Suite" 1
extern const void* sATEParaStyles;                             // "ATE ParaStyles Suite" 1
extern const void* sATEParaStylesIterator;                     // "ATE ParaStylesIterator Suite" 1
extern const void* sATESpell;                                  // "ATE Spell Suite" 1
extern const void* sATEStories;                                // "ATE Stories Suite" 1
extern const StorySuite* sATEStory;                            // "ATE Story Suite" 1
extern const void* sATETabStop;                                // "ATE TabStop Suite" 1
extern const void* sATETabStops;                               // "ATE TabStops Suite" 1
extern const void* sATETabStopsIterator;                       // "ATE TabStopsIterator Suite" 1
extern const TextRangeSuite* sATETextRange;                    // "ATE TextRange Suite" 1
extern const TextRangesSuite* sATETextRanges;                  // "ATE TextRanges Suite" 1
extern const void* sATETextRangesIterator;                     // "ATE TextRangesIterator Suite" 1
extern const void* sATETextRunsIterator;                       // "ATE TextRunsIterator Suite" 1
extern const void* sATEWordsIterator;                          // "ATE WordsIterator Suite" 1
extern const AIUndoSuite* sUndo;                               // "AI Undo Suite" 1004
extern const ADMDialogGroupSuite* sADMDialogGroup;             // "ADM Dialog Group Suite" 1
extern const ADMTrackerSuite* sADMTracker;                     // "ADM Tracker Suite" 2
extern const void* sContext;                                   // "AI Context Suite" 1004
extern const AIPreferenceSuite* sPreference;                   // "AI Preference Suite" 1004
extern const void* sDrawArt;                                   // "AI Draw Art Suite" 1007
extern const void* sGradient;                                  // "AI Gradient Suite" 1006
extern const void* sGroup;                                     // "AI Group Suite" 1003
extern const void* sRaster1005;                                // "AI Raster Suite" 1005
extern const AILayerSuite* sLayer;                             // "AI Layer Suite" 1009
extern const void* sPattern;                                   // "AI Pattern Suite" 1007
extern const AIPlacedSuite* sPlaced1005;                       // "AI Placed Suite" 1005
extern const AICustomColorSuite* sCustomColor;                 // "AI Custom Color Suite" 1005
extern const AIPathStyleSuite* sPathStyle;                     // "AI Path Style Suite" 1005
extern const void* sSwatchList;                                // "AI Swatch List Suite" 1004
extern const AITransformArtSuite* sTransformArt;               // "AI Transform Art Suite" 1001
extern const void* sHardSoft;                                  // "AI Hard Soft Suite" 1002
extern const void* sMesh;                                      // "AI Mesh Suite" 1003
extern const void* sMeshPatch;                                 // "AI Mesh Patch Suite" 1001
extern const void* sMeshVertex;                                // "AI Mesh Vertex Suite" 1001
extern const void* sMeshSegment;                               // "AI Mesh Segment Suite" 1001
extern const void* sPluginGroup;                               // "AI Plugin Group Suite" 1004
extern const void* sTabletData;                                // "AI TabletData Suite" 1001
extern const void* sMask;                                      // "AI Mask Suite" 1003
extern const AIBlendStyleSuite* sBlendStyle;                   // "AI Blend Style Suite" 1003
extern const void* sDictionary;                                // "AI Dictionary Suite" 1006
extern const void* sDictionaryIterator;             // "AI Dictionary Iterator Suite" 1001
extern const void* sArtStyle;                       // "AI Art Style Suite" 1004
extern const AIMenuSuite* sMenu;                    // "AI Menu Suite" 1007
extern const void* sFileFormat;                     // "AI File Format Suite" 1008
extern const AITimerSuite* sTimer;                  // "AI Timer Suite" 1003
extern const AINotifierSuite* sNotifier;            // "AI Notifier Suite" 1002
extern const AIActionManagerSuite* sActionManager;  // "AI Action Manager Suite" 1003
extern const ADMDialogSuite* sADMDialog;            // "ADM Dialog Suite" 10
extern const ADMItemSuite* sADMItem;                // "ADM Item Suite" 7
extern const ADMNotifierSuite* sADMNotifier;        // "ADM Notifier Suite" 2
extern const ADMBasicSuite* sADMBasic;              // "ADM Basic Suite" 2
extern const ADMIconSuite* sADMIcon;                // "ADM Icon Suite" 1
extern const ADMDrawerSuite* sADMDrawer;            // "ADM Drawer Suite" 6
extern const ADMEntrySuite* sADMEntry;              // "ADM Entry Suite" 2
extern const ADMListSuite* sADMList;                // "ADM List Suite" 1
extern const void* sADMImage;                       // "ADM Image Suite" 1
extern const AIUnicodeStringSuite* sUnicodeString;  // "AI Unicode String Suite" 1006
extern const AITagSuite* sTag;                      // "AI Tag Suite" 1002
extern const ADMRadioGroupSuite* sADMRadioGroup;    // "ADM Radio Group Suite" 1
extern const void* sFilter;                         // "AI Filter Suite" 1002

template <auto* Global>
struct SuiteSlot {
  static const void* held() { return *Global; }
  static void store(const void* table) {
    *Global = static_cast<std::remove_reference_t<decltype(*Global)>>(table);
  }
};
