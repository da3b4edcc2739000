/*
 * Holds the pointers through which the plug-ins call the host's suites, and two tables that say
 * which suites a plug-in imports. A row ties a suite's name and version to one pointer by way of
 * SuiteSlot's held and store functions. acquireSuites walks a table and stores what the host hands
 * out; releaseSuites walks it again and sets the released pointers back to null, so they are meant
 * for use only while a message is being handled. sSPBasic stands apart, since it arrives with the
 * message and is what the other suites are acquired with.
 */
#include "frame/suites.h"

// PluginMain sets this from msg->basic before acquireSuites runs. It has no row in either table,
// so releaseSuites doesn't clear it and it keeps the value of the last message. It is also the one
// pointer here to a non-const suite.
SPBasicSuite* sSPBasic = nullptr;
// Filled by the first row of both tables. From here on the pointers stand in the order of
// kMergeRows, with sFilter, which that table lacks, at the end. The order of the rows, not of
// these definitions, decides which suite is acquired first.
const SPBlocksSuite* sSPBlocks = nullptr;
// The unload and reload messages don't depend on this suite: PluginMain answers them before it
// calls acquireSuites, so the pointer may still be null then.
const SPAccessSuite* sSPAccess = nullptr;
// pluginStartup uses it to read the plug-in's option bits, add one and write them back. It tests
// for null first, so without this suite start-up goes on with the options untouched.
const AIPluginSuite* sPlugin = nullptr;
// The host finds a suite by its exact name and version, so the odd spellings in the rows, such as
// "AI MdMemory Suite" here and "AI TabletData Suite" further down, have to stay as they are.
const AIMdMemorySuite* sMdMemory = nullptr;
// Declared const void*, like many below: the tables acquire and release the suite, but nothing can
// be called through the pointer without a cast. To call one, give it the struct that matches the
// version in its rows; the struct of another version could put the functions at the wrong offsets.
const void* sRealMath = nullptr;
const void* sFixedMath = nullptr;
// Requested as version 1013 in both tables. When a version changes, the row in each table and the
// struct behind the pointer have to change together, because both tables store into the same
// variable.
const AIArtSuite* sArt = nullptr;
const void* sFilePath = nullptr;
// Version 1008 of "AI Raster Suite"; sRaster1005 holds version 1005 of the same name. They are
// separate acquisitions with a pointer each, and both tables import both.
const void* sRaster = nullptr;
// Version 1006, while sPlaced1005 holds version 1005. Both pointers have the type AIPlacedSuite,
// so the compiler won't notice when one is used in place of the other.
const AIPlacedSuite* sPlaced = nullptr;
const AIShapeConstructionSuite* sShapeConstruction = nullptr;
// Version 1006, the one the cursor code uses to read ticks and to load, set and dispose of
// cursors. Those callers test it for null and do without the cursor when it is missing.
const AIUserSuite* sUser = nullptr;
// The same suite name at version 1008, imported by kMergeRows alone. In a plug-in that uses
// kTagImports no row fills it, so it stays null there; shared code has to test it or keep to
// sUser.
const AIUserSuite* sUser1008 = nullptr;
const void* sRuntime = nullptr;
// This and the next three are typed, so they can be called directly, and both tables import them
// at the same versions: 1008, 1007, 1005 and 1009.
const AIDocumentSuite* sDocument = nullptr;
const AIPathSuite* sPath = nullptr;
const AIMatchingArtSuite* sMatchingArt = nullptr;
const AIDocumentViewSuite* sDocumentView = nullptr;
// Its row says "AI ATE Text Util Suite" with a space after AI, whereas the row of sAIATEPaint says
// "AIATE Paint Suite" without one. The variable names don't show the difference.
const void* sAIATETextUtil = nullptr;
// Not to be mixed up with sATETextFrame: this is "AI Text Frame Suite" 1001 of type
// AITextFrameSuite, the other "ATE TextFrame Suite" 1 of type TextFrameSuite.
const AITextFrameSuite* sTextFrame = nullptr;
// A like pair: "AI Font Suite" 1003 here and "ATE Font Suite" 1 in sATEFont, with different struct
// types, so a mix-up of the two doesn't compile.
const AIFontSuite* sFont = nullptr;
const void* sForeignObject = nullptr;
const AIATEPaintSuite* sAIATEPaint = nullptr;
// The suites whose names begin with ATE start here and run to sATEWordsIterator. Their rows all
// ask for version 1, so the name alone tells them apart.
const ApplicationPaintSuite* sATEApplicationPaint = nullptr;
// Five suite names that differ only in their endings follow: CompFont, CompFontClass,
// CompFontClassSet, CompFontComponent and CompFontSet. All five pointers are untyped, so the
// compiler can't catch a row that stores into the wrong one.
const void* sATECompFont = nullptr;
const void* sATECompFontClass = nullptr;
const void* sATECompFontClassSet = nullptr;
const void* sATECompFontComponent = nullptr;
const void* sATECompFontSet = nullptr;
// Typed together with its iterator below, so code can walk glyph runs and read each one without a
// cast.
const GlyphRunSuite* sATEGlyphRun = nullptr;
const GlyphRunsIteratorSuite* sATEGlyphRunsIterator = nullptr;
const void* sATEMojiKumi = nullptr;
const void* sATEMojiKumiSet = nullptr;
// The frame suite is typed but its iterator on the next line is not; for lines, just below, both
// are.
const TextFrameSuite* sATETextFrame = nullptr;
const void* sATETextFramesIterator = nullptr;
const TextLineSuite* sATETextLine = nullptr;
const TextLinesIteratorSuite* sATETextLinesIterator = nullptr;
const void* sATETextResources = nullptr;
// The only typed one of the three resources suites; the pointers on either side of it can't be
// called as they stand.
const ApplicationTextResourcesSuite* sATEApplicationTextResources = nullptr;
const void* sATEDocumentTextResources = nullptr;
// The array suites run from here to sATEArrayRealMatrix, one suite for each element type. An array
// reference has to go to the suite of its own element type; the functions of another one aren't
// meant for it.
const void* sATEArrayApplicationPaintRef = nullptr;
// One of three typed array suites, along with sATEArrayGlyphID and sATEArrayRealPoint.
const ArrayRealSuite* sATEArrayReal = nullptr;
const void* sATEArrayBool = nullptr;
const void* sATEArrayInteger = nullptr;
const void* sATEArrayLineCapType = nullptr;
const void* sATEArrayFigureStyle = nullptr;
const void* sATEArrayLineJoinType = nullptr;
const void* sATEArrayWariChuJustification = nullptr;
const void* sATEArrayStyleRunAlignment = nullptr;
const void* sATEArrayAutoKernType = nullptr;
const void* sATEArrayBaselineDirection = nullptr;
const void* sATEArrayLanguage = nullptr;
const void* sATEArrayFontCapsOption = nullptr;
const void* sATEArrayFontBaselineOption = nullptr;
const void* sATEArrayParagraphJustification = nullptr;
// The doubled word belongs to the name: the row asks for "ATE ArrayArrayReal Suite", a different
// suite from the "ATE ArrayReal Suite" of sATEArrayReal.
const void* sATEArrayArrayReal = nullptr;
const void* sATEArrayBurasagariType = nullptr;
const void* sATEArrayPreferredKinsokuOrder = nullptr;
const void* sATEArrayKinsokuRef = nullptr;
// MojiKumiRef and MojiKumiSetRef are two suites, as are sATEMojiKumi and sATEMojiKumiSet above;
// each of the four has its own row in both tables.
const void* sATEArrayMojiKumiRef = nullptr;
const void* sATEArrayMojiKumiSetRef = nullptr;
const void* sATEArrayTabStopsRef = nullptr;
const void* sATEArrayLeadingType = nullptr;
const void* sATEArrayFontRef = nullptr;
// Typed, unlike the array suites just above it, so its functions can be called directly.
const ArrayGlyphIDSuite* sATEArrayGlyphID = nullptr;
const ArrayRealPointSuite* sATEArrayRealPoint = nullptr;
const void* sATEArrayRealMatrix = nullptr;
// Of the character suites from here to sATECharStylesIterator only this one is typed. The
// paragraph side matches it: sATEParaFeatures is typed, while the inspector and the styles are
// not.
const CharFeaturesSuite* sATECharFeatures = nullptr;
const void* sATECharInspector = nullptr;
const void* sATECharStyle = nullptr;
const void* sATECharStyles = nullptr;
const void* sATECharStylesIterator = nullptr;
const void* sATEFind = nullptr;
// Typed as FontSuite, without the AI prefix that the type of sFont carries.
const FontSuite* sATEFont = nullptr;
const void* sATEGlyph = nullptr;
const void* sATEGlyphs = nullptr;
const void* sATEGlyphsIterator = nullptr;
// This and sATEKinsokuSet are typed, whereas the MojiKumi pair above is left as const void*.
const KinsokuSuite* sATEKinsoku = nullptr;
const KinsokuSetSuite* sATEKinsokuSet = nullptr;
const ParaFeaturesSuite* sATEParaFeatures = nullptr;
// Typed along with its iterator, which gives paragraphs the same direct access as text lines and
// glyph runs.
const ParagraphSuite* sATEParagraph = nullptr;
const ParagraphsIteratorSuite* sATEParagraphsIterator = nullptr;
const void* sATEParaInspector = nullptr;
const void* sATEParaStyle = nullptr;
const void* sATEParaStyles = nullptr;
const void* sATEParaStylesIterator = nullptr;
const void* sATESpell = nullptr;
// The plural is untyped and the singular on the next line is typed. They are separate suites with
// a row each, so having sATEStory says nothing about this one.
const void* sATEStories = nullptr;
const StorySuite* sATEStory = nullptr;
const void* sATETabStop = nullptr;
const void* sATETabStops = nullptr;
const void* sATETabStopsIterator = nullptr;
// The range and the set of ranges are typed; the iterator two lines down is not, so code that
// loops over ranges without a cast has to go through sATETextRanges.
const TextRangeSuite* sATETextRange = nullptr;
const TextRangesSuite* sATETextRanges = nullptr;
const void* sATETextRangesIterator = nullptr;
const void* sATETextRunsIterator = nullptr;
// The last of the ATE block. The names after it start with AI or ADM again, and their versions
// differ from suite to suite.
const void* sATEWordsIterator = nullptr;
const AIUndoSuite* sUndo = nullptr;
// This and the next are the first ADM suites in row order. The others come near the end of the
// tables, so the ADM pointers are not all filled at the same stage of the walk.
const ADMDialogGroupSuite* sADMDialogGroup = nullptr;
const ADMTrackerSuite* sADMTracker = nullptr;
const void* sContext = nullptr;
const AIPreferenceSuite* sPreference = nullptr;
const void* sDrawArt = nullptr;
const void* sGradient = nullptr;
const void* sGroup = nullptr;
// The older version of sRaster's suite. It has its own row and its own release, so removing either
// row leaves the other pointer working.
const void* sRaster1005 = nullptr;
const AILayerSuite* sLayer = nullptr;
const void* sPattern = nullptr;
// The older version of sPlaced's suite, and of the same struct type. The number in the name is the
// only hint at the place of use.
const AIPlacedSuite* sPlaced1005 = nullptr;
const AICustomColorSuite* sCustomColor = nullptr;
// Three style suites are easily confused: this one and sBlendStyle are typed and ask for 1005 and
// 1003, while sArtStyle is const void* and asks for 1004.
const AIPathStyleSuite* sPathStyle = nullptr;
const void* sSwatchList = nullptr;
const AITransformArtSuite* sTransformArt = nullptr;
const void* sHardSoft = nullptr;
// The mesh suite and its patch, vertex and segment suites are acquired one by one; the main one is
// version 1003, the other three 1001.
const void* sMesh = nullptr;
const void* sMeshPatch = nullptr;
const void* sMeshVertex = nullptr;
const void* sMeshSegment = nullptr;
const void* sPluginGroup = nullptr;
const void* sTabletData = nullptr;
const void* sMask = nullptr;
const AIBlendStyleSuite* sBlendStyle = nullptr;
// Acquired apart from its iterator, at version 1006 against 1001. Both are untyped.
const void* sDictionary = nullptr;
const void* sDictionaryIterator = nullptr;
const void* sArtStyle = nullptr;
// addMenu and updateMenuItem call through it without a null test, so it must have been acquired
// before they run; PluginMain does that ahead of the dispatch.
const AIMenuSuite* sMenu = nullptr;
const void* sFileFormat = nullptr;
// addTimers registers through it and keeps the handle in g->timerHandle. goTimer compares that
// handle with the one in the message to know its own ticks.
const AITimerSuite* sTimer = nullptr;
// The host's notifier suite, which addNotifiers uses to hear that the application has started.
// sADMNotifier is another suite, from the ADM group.
const AINotifierSuite* sNotifier = nullptr;
const AIActionManagerSuite* sActionManager = nullptr;
// Opens the About and error dialogs and shows, hides and tests the palette. AboutPlugin and
// report_error return quietly when it is null.
const ADMDialogSuite* sADMDialog = nullptr;
// report_error needs it together with sADMDialog and sADMBasic; if one of the three is null, no
// error dialog appears.
const ADMItemSuite* sADMItem = nullptr;
const ADMNotifierSuite* sADMNotifier = nullptr;
// acquireSuites shows its alert through this pointer while it is still walking the table. On a
// walk that starts with null pointers, a failing row ahead of this one raises no alert and the
// walk goes on; a failing row after it raises the alert and ends the walk. Moving the row
// therefore changes which failures are shown.
const ADMBasicSuite* sADMBasic = nullptr;
// From here on in row order a failed acquisition can be shown to the user, because sADMBasic has
// been filled by the row before.
const ADMIconSuite* sADMIcon = nullptr;
const ADMDrawerSuite* sADMDrawer = nullptr;
const ADMEntrySuite* sADMEntry = nullptr;
const ADMListSuite* sADMList = nullptr;
const void* sADMImage = nullptr;
const AIUnicodeStringSuite* sUnicodeString = nullptr;
// The last row of kTagRows; in kMergeRows the radio group row still follows.
const AITagSuite* sTag = nullptr;
// Imported by kMergeRows alone, so it stays null in a plug-in that uses kTagImports.
const ADMRadioGroupSuite* sADMRadioGroup = nullptr;
// The reverse case: only kTagRows has a row for it, between the file format and timer suites, and
// with kMergeImports it stays null.
const void* sFilter = nullptr;

// Builds one SuiteImport row. The address of the global is a template argument, so each pointer
// gets its own pair of plain functions: held, which releaseSuites tests for null, and store, which
// takes the const void* from AcquireSuite. For instance, the row for sMenu stores into sMenu and
// no other variable. The argument must be a variable with static storage, not a local one. A suite
// imported at two versions needs two globals, or the second row would overwrite the first.
#define VARDA_IMPORT(name, version, global) \
  { name, version, &SuiteSlot<&global>::held, &SuiteSlot<&global>::store }

namespace {

// The merge plug-in's table, in its order.
const SuiteImport kMergeRows[] = {
    VARDA_IMPORT("SP Blocks Suite", 2, sSPBlocks),
    VARDA_IMPORT("SP Access Suite", 3, sSPAccess),
    VARDA_IMPORT("AI Plugin Suite", 1003, sPlugin),
    VARDA_IMPORT("AI MdMemory Suite", 1001, sMdMemory),
    VARDA_IMPORT("AI Real Math Suite", 1001, sRealMath),
    VARDA_IMPORT("AI Fixed Math Suite", 1002, sFixedMath),
    VARDA_IMPORT("AI Art Suite", 1013, sArt),
    VARDA_IMPORT("AI File Path Suite", 1002, sFilePath),
    VARDA_IMPORT("AI Raster Suite", 1008, sRaster),
    VARDA_IMPORT("AI Placed Suite", 1006, sPlaced),
    VARDA_IMPORT("AI Shape Construction Suite", 1004, sShapeConstruction),
    VARDA_IMPORT("AI User Suite", 1006, sUser),
    VARDA_IMPORT("AI User Suite", 1008, sUser1008),
    VARDA_IMPORT("AI Runtime Suite", 1007, sRuntime),
    VARDA_IMPORT("AI Document Suite", 1008, sDocument),
    VARDA_IMPORT("AI Path Suite", 1007, sPath),
    VARDA_IMPORT("AI Matching Art Suite", 1005, sMatchingArt),
    VARDA_IMPORT("AI Document View Suite", 1009, sDocumentView),
    VARDA_IMPORT("AI ATE Text Util Suite", 1002, sAIATETextUtil),
    VARDA_IMPORT("AI Text Frame Suite", 1001, sTextFrame),
    VARDA_IMPORT("AI Font Suite", 1003, sFont),
    VARDA_IMPORT("AI Foreign Object Suite", 1002, sForeignObject),
    VARDA_IMPORT("AIATE Paint Suite", 1001, sAIATEPaint),
    VARDA_IMPORT("ATE ApplicationPaint Suite", 1, sATEApplicationPaint),
    VARDA_IMPORT("ATE CompFont Suite", 1, sATECompFont),
    VARDA_IMPORT("ATE CompFontClass Suite", 1, sATECompFontClass),
    VARDA_IMPORT("ATE CompFontClassSet Suite", 1, sATECompFontClassSet),
    VARDA_IMPORT("ATE CompFontComponent Suite", 1, sATECompFontComponent),
    VARDA_IMPORT("ATE CompFontSet Suite", 1, sATECompFontSet),
    VARDA_IMPORT("ATE GlyphRun Suite", 1, sATEGlyphRun),
    VARDA_IMPORT("ATE GlyphRunsIterator Suite", 1, sATEGlyphRunsIterator),
    VARDA_IMPORT("ATE MojiKumi Suite", 1, sATEMojiKumi),
    VARDA_IMPORT("ATE MojiKumiSet Suite", 1, sATEMojiKumiSet),
    VARDA_IMPORT("ATE TextFrame Suite", 1, sATETextFrame),
    VARDA_IMPORT("ATE TextFramesIterator Suite", 1, sATETextFramesIterator),
    VARDA_IMPORT("ATE TextLine Suite", 1, sATETextLine),
    VARDA_IMPORT("ATE TextLinesIterator Suite", 1, sATETextLinesIterator),
    VARDA_IMPORT("ATE TextResources Suite", 1, sATETextResources),
    VARDA_IMPORT("ATE ApplicationTextResources Suite", 1, sATEApplicationTextResources),
    VARDA_IMPORT("ATE DocumentTextResources Suite", 1, sATEDocumentTextResources),
    VARDA_IMPORT("ATE ArrayApplicationPaintRef Suite", 1, sATEArrayApplicationPaintRef),
    VARDA_IMPORT("ATE ArrayReal Suite", 1, sATEArrayReal),
    VARDA_IMPORT("ATE ArrayBool Suite", 1, sATEArrayBool),
    VARDA_IMPORT("ATE ArrayInteger Suite", 1, sATEArrayInteger),
    VARDA_IMPORT("ATE ArrayLineCapType Suite", 1, sATEArrayLineCapType),
    VARDA_IMPORT("ATE ArrayFigureStyle Suite", 1, sATEArrayFigureStyle),
    VARDA_IMPORT("ATE ArrayLineJoinType Suite", 1, sATEArrayLineJoinType),
    VARDA_IMPORT("ATE ArrayWariChuJustification Suite", 1, sATEArrayWariChuJustification),
    VARDA_IMPORT("ATE ArrayStyleRunAlignment Suite", 1, sATEArrayStyleRunAlignment),
    VARDA_IMPORT("ATE ArrayAutoKernType Suite", 1, sATEArrayAutoKernType),
    VARDA_IMPORT("ATE ArrayBaselineDirection Suite", 1, sATEArrayBaselineDirection),
    VARDA_IMPORT("ATE ArrayLanguage Suite", 1, sATEArrayLanguage),
    VARDA_IMPORT("ATE ArrayFontCapsOption Suite", 1, sATEArrayFontCapsOption),
    VARDA_IMPORT("ATE ArrayFontBaselineOption Suite", 1, sATEArrayFontBaselineOption),
    VARDA_IMPORT("ATE ArrayParagraphJustification Suite", 1, sATEArrayParagraphJustification),
    VARDA_IMPORT("ATE ArrayArrayReal Suite", 1, sATEArrayArrayReal),
    VARDA_IMPORT("ATE ArrayBurasagariType Suite", 1, sATEArrayBurasagariType),
    VARDA_IMPORT("ATE ArrayPreferredKinsokuOrder Suite", 1, sATEArrayPreferredKinsokuOrder),
    VARDA_IMPORT("ATE ArrayKinsokuRef Suite", 1, sATEArrayKinsokuRef),
    VARDA_IMPORT("ATE ArrayMojiKumiRef Suite", 1, sATEArrayMojiKumiRef),
    VARDA_IMPORT("ATE ArrayMojiKumiSetRef Suite", 1, sATEArrayMojiKumiSetRef),
    VARDA_IMPORT("ATE ArrayTabStopsRef Suite", 1, sATEArrayTabStopsRef),
    VARDA_IMPORT("ATE ArrayLeadingType Suite", 1, sATEArrayLeadingType),
    VARDA_IMPORT("ATE ArrayFontRef Suite", 1, sATEArrayFontRef),
    VARDA_IMPORT("ATE ArrayGlyphID Suite", 1, sATEArrayGlyphID),
    VARDA_IMPORT("ATE ArrayRealPoint Suite", 1, sATEArrayRealPoint),
    VARDA_IMPORT("ATE ArrayRealMatrix Suite", 1, sATEArrayRealMatrix),
    VARDA_IMPORT("ATE CharFeatures Suite", 1, sATECharFeatures),
    VARDA_IMPORT("ATE CharInspector Suite", 1, sATECharInspector),
    VARDA_IMPORT("ATE CharStyle Suite", 1, sATECharStyle),
    VARDA_IMPORT("ATE CharStyles Suite", 1, sATECharStyles),
    VARDA_IMPORT("ATE CharStylesIterator Suite", 1, sATECharStylesIterator),
    VARDA_IMPORT("ATE Find Suite", 1, sATEFind),
    VARDA_IMPORT("ATE Font Suite", 1, sATEFont),
    VARDA_IMPORT("ATE Glyph Suite", 1, sATEGlyph),
    VARDA_IMPORT("ATE Glyphs Suite", 1, sATEGlyphs),
    VARDA_IMPORT("ATE GlyphsIterator Suite", 1, sATEGlyphsIterator),
    VARDA_IMPORT("ATE Kinsoku Suite", 1, sATEKinsoku),
    VARDA_IMPORT("ATE KinsokuSet Suite", 1, sATEKinsokuSet),
    VARDA_IMPORT("ATE ParaFeatures Suite", 1, sATEParaFeatures),
    VARDA_IMPORT("ATE Paragraph Suite", 1, sATEParagraph),
    VARDA_IMPORT("ATE ParagraphsIterator Suite", 1, sATEParagraphsIterator),
    VARDA_IMPORT("ATE ParaInspector Suite", 1, sATEParaInspector),
    VARDA_IMPORT("ATE ParaStyle Suite", 1, sATEParaStyle),
    VARDA_IMPORT("ATE ParaStyles Suite", 1, sATEParaStyles),
    VARDA_IMPORT("ATE ParaStylesIterator Suite", 1, sATEParaStylesIterator),
    VARDA_IMPORT("ATE Spell Suite", 1, sATESpell),
    VARDA_IMPORT("ATE Stories Suite", 1, sATEStories),
    VARDA_IMPORT("ATE Story Suite", 1, sATEStory),
    VARDA_IMPORT("ATE TabStop Suite", 1, sATETabStop),
    VARDA_IMPORT("ATE TabStops Suite", 1, sATETabStops),
    VARDA_IMPORT("ATE TabStopsIterator Suite", 1, sATETabStopsIterator),
    VARDA_IMPORT("ATE TextRange Suite", 1, sATETextRange),
    VARDA_IMPORT("ATE TextRanges Suite", 1, sATETextRanges),
    VARDA_IMPORT("ATE TextRangesIterator Suite", 1, sATETextRangesIterator),
    VARDA_IMPORT("ATE TextRunsIterator Suite", 1, sATETextRunsIterator),
    VARDA_IMPORT("ATE WordsIterator Suite", 1, sATEWordsIterator),
    VARDA_IMPORT("AI Undo Suite", 1004, sUndo),
    VARDA_IMPORT("ADM Dialog Group Suite", 1, sADMDialogGroup),
    VARDA_IMPORT("ADM Tracker Suite", 2, sADMTracker),
    VARDA_IMPORT("AI Context Suite", 1004, sContext),
    VARDA_IMPORT("AI Preference Suite", 1004, sPreference),
    VARDA_IMPORT("AI Draw Art Suite", 1007, sDrawArt),
    VARDA_IMPORT("AI Gradient Suite", 1006, sGradient),
    VARDA_IMPORT("AI Group Suite", 1003, sGroup),
    VARDA_IMPORT("AI Raster Suite", 1005, sRaster1005),
    VARDA_IMPORT("AI Layer Suite", 1009, sLayer),
    VARDA_IMPORT("AI Pattern Suite", 1007, sPattern),
    VARDA_IMPORT("AI Placed Suite", 1005, sPlaced1005),
    VARDA_IMPORT("AI Custom Color Suite", 1005, sCustomColor),
    VARDA_IMPORT("AI Path Style Suite", 1005, sPathStyle),
    VARDA_IMPORT("AI Swatch List Suite", 1004, sSwatchList),
    VARDA_IMPORT("AI Transform Art Suite", 1001, sTransformArt),
    VARDA_IMPORT("AI Hard Soft Suite", 1002, sHardSoft),
    VARDA_IMPORT("AI Mesh Suite", 1003, sMesh),
    VARDA_IMPORT("AI Mesh Patch Suite", 1001, sMeshPatch),
    VARDA_IMPORT("AI Mesh Vertex Suite", 1001, sMeshVertex),
    VARDA_IMPORT("AI Mesh Segment Suite", 1001, sMeshSegment),
    VARDA_IMPORT("AI Plugin Group Suite", 1004, sPluginGroup),
    VARDA_IMPORT("AI TabletData Suite", 1001, sTabletData),
    VARDA_IMPORT("AI Mask Suite", 1003, sMask),
    VARDA_IMPORT("AI Blend Style Suite", 1003, sBlendStyle),
    VARDA_IMPORT("AI Dictionary Suite", 1006, sDictionary),
    VARDA_IMPORT("AI Dictionary Iterator Suite", 1001, sDictionaryIterator),
    VARDA_IMPORT("AI Art Style Suite", 1004, sArtStyle),
    VARDA_IMPORT("AI Menu Suite", 1007, sMenu),
    VARDA_IMPORT("AI File Format Suite", 1008, sFileFormat),
    VARDA_IMPORT("AI Timer Suite", 1003, sTimer),
    VARDA_IMPORT("AI Notifier Suite", 1002, sNotifier),
    VARDA_IMPORT("AI Action Manager Suite", 1003, sActionManager),
    VARDA_IMPORT("ADM Dialog Suite", 10, sADMDialog),
    VARDA_IMPORT("ADM Item Suite", 7, sADMItem),
    VARDA_IMPORT("ADM Notifier Suite", 2, sADMNotifier),
    VARDA_IMPORT("ADM Basic Suite", 2, sADMBasic),
    VARDA_IMPORT("ADM Icon Suite", 1, sADMIcon),
    VARDA_IMPORT("ADM Drawer Suite", 6, sADMDrawer),
    VARDA_IMPORT("ADM Entry Suite", 2, sADMEntry),
    VARDA_IMPORT("ADM List Suite", 1, sADMList),
    VARDA_IMPORT("ADM Image Suite", 1, sADMImage),
    VARDA_IMPORT("AI Unicode String Suite", 1006, sUnicodeString),
    VARDA_IMPORT("AI Tag Suite", 1002, sTag),
    VARDA_IMPORT("ADM Radio Group Suite", 1, sADMRadioGroup),
};

// The tag plug-in's: no "AI User Suite" 1008 and no "ADM Radio Group Suite", and
// "AI Filter Suite" after "AI File Format Suite".
const SuiteImport kTagRows[] = {
    VARDA_IMPORT("SP Blocks Suite", 2, sSPBlocks),
    VARDA_IMPORT("SP Access Suite", 3, sSPAccess),
    VARDA_IMPORT("AI Plugin Suite", 1003, sPlugin),
    VARDA_IMPORT("AI MdMemory Suite", 1001, sMdMemory),
    VARDA_IMPORT("AI Real Math Suite", 1001, sRealMath),
    VARDA_IMPORT("AI Fixed Math Suite", 1002, sFixedMath),
    VARDA_IMPORT("AI Art Suite", 1013, sArt),
    VARDA_IMPORT("AI File Path Suite", 1002, sFilePath),
    VARDA_IMPORT("AI Raster Suite", 1008, sRaster),
    VARDA_IMPORT("AI Placed Suite", 1006, sPlaced),
    VARDA_IMPORT("AI Shape Construction Suite", 1004, sShapeConstruction),
    VARDA_IMPORT("AI User Suite", 1006, sUser),
    VARDA_IMPORT("AI Runtime Suite", 1007, sRuntime),
    VARDA_IMPORT("AI Document Suite", 1008, sDocument),
    VARDA_IMPORT("AI Path Suite", 1007, sPath),
    VARDA_IMPORT("AI Matching Art Suite", 1005, sMatchingArt),
    VARDA_IMPORT("AI Document View Suite", 1009, sDocumentView),
    VARDA_IMPORT("AI ATE Text Util Suite", 1002, sAIATETextUtil),
    VARDA_IMPORT("AI Text Frame Suite", 1001, sTextFrame),
    VARDA_IMPORT("AI Font Suite", 1003, sFont),
    VARDA_IMPORT("AI Foreign Object Suite", 1002, sForeignObject),
    VARDA_IMPORT("AIATE Paint Suite", 1001, sAIATEPaint),
    VARDA_IMPORT("ATE ApplicationPaint Suite", 1, sATEApplicationPaint),
    VARDA_IMPORT("ATE CompFont Suite", 1, sATECompFont),
    VARDA_IMPORT("ATE CompFontClass Suite", 1, sATECompFontClass),
    VARDA_IMPORT("ATE CompFontClassSet Suite", 1, sATECompFontClassSet),
    VARDA_IMPORT("ATE CompFontComponent Suite", 1, sATECompFontComponent),
    VARDA_IMPORT("ATE CompFontSet Suite", 1, sATECompFontSet),
    VARDA_IMPORT("ATE GlyphRun Suite", 1, sATEGlyphRun),
    VARDA_IMPORT("ATE GlyphRunsIterator Suite", 1, sATEGlyphRunsIterator),
    VARDA_IMPORT("ATE MojiKumi Suite", 1, sATEMojiKumi),
    VARDA_IMPORT("ATE MojiKumiSet Suite", 1, sATEMojiKumiSet),
    VARDA_IMPORT("ATE TextFrame Suite", 1, sATETextFrame),
    VARDA_IMPORT("ATE TextFramesIterator Suite", 1, sATETextFramesIterator),
    VARDA_IMPORT("ATE TextLine Suite", 1, sATETextLine),
    VARDA_IMPORT("ATE TextLinesIterator Suite", 1, sATETextLinesIterator),
    VARDA_IMPORT("ATE TextResources Suite", 1, sATETextResources),
    VARDA_IMPORT("ATE ApplicationTextResources Suite", 1, sATEApplicationTextResources),
    VARDA_IMPORT("ATE DocumentTextResources Suite", 1, sATEDocumentTextResources),
    VARDA_IMPORT("ATE ArrayApplicationPaintRef Suite", 1, sATEArrayApplicationPaintRef),
    VARDA_IMPORT("ATE ArrayReal Suite", 1, sATEArrayReal),
    VARDA_IMPORT("ATE ArrayBool Suite", 1, sATEArrayBool),
    VARDA_IMPORT("ATE ArrayInteger Suite", 1, sATEArrayInteger),
    VARDA_IMPORT("ATE ArrayLineCapType Suite", 1, sATEArrayLineCapType),
    VARDA_IMPORT("ATE ArrayFigureStyle Suite", 1, sATEArrayFigureStyle),
    VARDA_IMPORT("ATE ArrayLineJoinType Suite", 1, sATEArrayLineJoinType),
    VARDA_IMPORT("ATE ArrayWariChuJustification Suite", 1, sATEArrayWariChuJustification),
    VARDA_IMPORT("ATE ArrayStyleRunAlignment Suite", 1, sATEArrayStyleRunAlignment),
    VARDA_IMPORT("ATE ArrayAutoKernType Suite", 1, sATEArrayAutoKernType),
    VARDA_IMPORT("ATE ArrayBaselineDirection Suite", 1, sATEArrayBaselineDirection),
    VARDA_IMPORT("ATE ArrayLanguage Suite", 1, sATEArrayLanguage),
    VARDA_IMPORT("ATE ArrayFontCapsOption Suite", 1, sATEArrayFontCapsOption),
    VARDA_IMPORT("ATE ArrayFontBaselineOption Suite", 1, sATEArrayFontBaselineOption),
    VARDA_IMPORT("ATE ArrayParagraphJustification Suite", 1, sATEArrayParagraphJustification),
    VARDA_IMPORT("ATE ArrayArrayReal Suite", 1, sATEArrayArrayReal),
    VARDA_IMPORT("ATE ArrayBurasagariType Suite", 1, sATEArrayBurasagariType),
    VARDA_IMPORT("ATE ArrayPreferredKinsokuOrder Suite", 1, sATEArrayPreferredKinsokuOrder),
    VARDA_IMPORT("ATE ArrayKinsokuRef Suite", 1, sATEArrayKinsokuRef),
    VARDA_IMPORT("ATE ArrayMojiKumiRef Suite", 1, sATEArrayMojiKumiRef),
    VARDA_IMPORT("ATE ArrayMojiKumiSetRef Suite", 1, sATEArrayMojiKumiSetRef),
    VARDA_IMPORT("ATE ArrayTabStopsRef Suite", 1, sATEArrayTabStopsRef),
    VARDA_IMPORT("ATE ArrayLeadingType Suite", 1, sATEArrayLeadingType),
    VARDA_IMPORT("ATE ArrayFontRef Suite", 1, sATEArrayFontRef),
    VARDA_IMPORT("ATE ArrayGlyphID Suite", 1, sATEArrayGlyphID),
    VARDA_IMPORT("ATE ArrayRealPoint Suite", 1, sATEArrayRealPoint),
    VARDA_IMPORT("ATE ArrayRealMatrix Suite", 1, sATEArrayRealMatrix),
    VARDA_IMPORT("ATE CharFeatures Suite", 1, sATECharFeatures),
    VARDA_IMPORT("ATE CharInspector Suite", 1, sATECharInspector),
    VARDA_IMPORT("ATE CharStyle Suite", 1, sATECharStyle),
    VARDA_IMPORT("ATE CharStyles Suite", 1, sATECharStyles),
    VARDA_IMPORT("ATE CharStylesIterator Suite", 1, sATECharStylesIterator),
    VARDA_IMPORT("ATE Find Suite", 1, sATEFind),
    VARDA_IMPORT("ATE Font Suite", 1, sATEFont),
    VARDA_IMPORT("ATE Glyph Suite", 1, sATEGlyph),
    VARDA_IMPORT("ATE Glyphs Suite", 1, sATEGlyphs),
    VARDA_IMPORT("ATE GlyphsIterator Suite", 1, sATEGlyphsIterator),
    VARDA_IMPORT("ATE Kinsoku Suite", 1, sATEKinsoku),
    VARDA_IMPORT("ATE KinsokuSet Suite", 1, sATEKinsokuSet),
    VARDA_IMPORT("ATE ParaFeatures Suite", 1, sATEParaFeatures),
    VARDA_IMPORT("ATE Paragraph Suite", 1, sATEParagraph),
    VARDA_IMPORT("ATE ParagraphsIterator Suite", 1, sATEParagraphsIterator),
    VARDA_IMPORT("ATE ParaInspector Suite", 1, sATEParaInspector),
    VARDA_IMPORT("ATE ParaStyle Suite", 1, sATEParaStyle),
    VARDA_IMPORT("ATE ParaStyles Suite", 1, sATEParaStyles),
    VARDA_IMPORT("ATE ParaStylesIterator Suite", 1, sATEParaStylesIterator),
    VARDA_IMPORT("ATE Spell Suite", 1, sATESpell),
    VARDA_IMPORT("ATE Stories Suite", 1, sATEStories),
    VARDA_IMPORT("ATE Story Suite", 1, sATEStory),
    VARDA_IMPORT("ATE TabStop Suite", 1, sATETabStop),
    VARDA_IMPORT("ATE TabStops Suite", 1, sATETabStops),
    VARDA_IMPORT("ATE TabStopsIterator Suite", 1, sATETabStopsIterator),
    VARDA_IMPORT("ATE TextRange Suite", 1, sATETextRange),
    VARDA_IMPORT("ATE TextRanges Suite", 1, sATETextRanges),
    VARDA_IMPORT("ATE TextRangesIterator Suite", 1, sATETextRangesIterator),
    VARDA_IMPORT("ATE TextRunsIterator Suite", 1, sATETextRunsIterator),
    VARDA_IMPORT("ATE WordsIterator Suite", 1, sATEWordsIterator),
    VARDA_IMPORT("AI Undo Suite", 1004, sUndo),
    VARDA_IMPORT("ADM Dialog Group Suite", 1, sADMDialogGroup),
    VARDA_IMPORT("ADM Tracker Suite", 2, sADMTracker),
    VARDA_IMPORT("AI Context Suite", 1004, sContext),
    VARDA_IMPORT("AI Preference Suite", 1004, sPreference),
    VARDA_IMPORT("AI Draw Art Suite", 1007, sDrawArt),
    VARDA_IMPORT("AI Gradient Suite", 1006, sGradient),
    VARDA_IMPORT("AI Group Suite", 1003, sGroup),
    VARDA_IMPORT("AI Raster Suite", 1005, sRaster1005),
    VARDA_IMPORT("AI Layer Suite", 1009, sLayer),
    VARDA_IMPORT("AI Pattern Suite", 1007, sPattern),
    VARDA_IMPORT("AI Placed Suite", 1005, sPlaced1005),
    VARDA_IMPORT("AI Custom Color Suite", 1005, sCustomColor),
    VARDA_IMPORT("AI Path Style Suite", 1005, sPathStyle),
    VARDA_IMPORT("AI Swatch List Suite", 1004, sSwatchList),
    VARDA_IMPORT("AI Transform Art Suite", 1001, sTransformArt),
    VARDA_IMPORT("AI Hard Soft Suite", 1002, sHardSoft),
    VARDA_IMPORT("AI Mesh Suite", 1003, sMesh),
    VARDA_IMPORT("AI Mesh Patch Suite", 1001, sMeshPatch),
    VARDA_IMPORT("AI Mesh Vertex Suite", 1001, sMeshVertex),
    VARDA_IMPORT("AI Mesh Segment Suite", 1001, sMeshSegment),
    VARDA_IMPORT("AI Plugin Group Suite", 1004, sPluginGroup),
    VARDA_IMPORT("AI TabletData Suite", 1001, sTabletData),
    VARDA_IMPORT("AI Mask Suite", 1003, sMask),
    VARDA_IMPORT("AI Blend Style Suite", 1003, sBlendStyle),
    VARDA_IMPORT("AI Dictionary Suite", 1006, sDictionary),
    VARDA_IMPORT("AI Dictionary Iterator Suite", 1001, sDictionaryIterator),
    VARDA_IMPORT("AI Art Style Suite", 1004, sArtStyle),
    VARDA_IMPORT("AI Menu Suite", 1007, sMenu),
    VARDA_IMPORT("AI File Format Suite", 1008, sFileFormat),
    VARDA_IMPORT("AI Filter Suite", 1002, sFilter),
    VARDA_IMPORT("AI Timer Suite", 1003, sTimer),
    VARDA_IMPORT("AI Notifier Suite", 1002, sNotifier),
    VARDA_IMPORT("AI Action Manager Suite", 1003, sActionManager),
    VARDA_IMPORT("ADM Dialog Suite", 10, sADMDialog),
    VARDA_IMPORT("ADM Item Suite", 7, sADMItem),
    VARDA_IMPORT("ADM Notifier Suite", 2, sADMNotifier),
    VARDA_IMPORT("ADM Basic Suite", 2, sADMBasic),
    VARDA_IMPORT("ADM Icon Suite", 1, sADMIcon),
    VARDA_IMPORT("ADM Drawer Suite", 6, sADMDrawer),
    VARDA_IMPORT("ADM Entry Suite", 2, sADMEntry),
    VARDA_IMPORT("ADM List Suite", 1, sADMList),
    VARDA_IMPORT("ADM Image Suite", 1, sADMImage),
    VARDA_IMPORT("AI Unicode String Suite", 1006, sUnicodeString),
    VARDA_IMPORT("AI Tag Suite", 1002, sTag),
};

}  // namespace

// The count is worked out from the array, so a row added to or taken from kMergeRows needs no
// other change here. acquireSuites and releaseSuites both walk up to this count and must get the
// same table, or suites would be held without being given back.
const SuiteImportTable kMergeImports = {kMergeRows, sizeof kMergeRows / sizeof kMergeRows[0]};
// Shares most of its globals with kMergeImports, so a pointer's type has to suit the rows of both
// tables. A new suite for both plug-ins needs a row in each; with a row in only one, its pointer
// stays null under the other table.
const SuiteImportTable kTagImports = {kTagRows, sizeof kTagRows / sizeof kTagRows[0]};
