/* Types shared by the text-engine suites.
 *
 * Every reference (a ...Ref) is an opaque handle counted by the host. A Ref
 * a suite function hands out through an out-parameter belongs to the caller
 * with one count: give it back with its suite's Release, call AddRef to keep
 * a second one. A Ref received as an argument is only borrowed. A null Ref
 * means "none"; functions given one return kSPBadParameterError. A Ref may
 * outlive the document it came from: its functions then return
 * kATEDocumentGoneErr instead of touching freed text. */
#ifndef VARDA_SDK_ATE_TYPES_H
#define VARDA_SDK_ATE_TYPES_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

typedef uint16_t ASUnicode; /* a UTF-16 code unit */
typedef float ASReal;
typedef uint8_t ATEBool8;
typedef uint32_t ATEGlyphID;

typedef struct ASRealPoint {
  ASReal h, v;
} ASRealPoint;

/* Four-character codes written out, so that C++ sees no C cast. */
enum {
  kATEDocumentGoneErr = 0x41544567, /* 'ATEg': the Ref's document is closed */
  kATEOutOfRangeErr = 0x41544572    /* 'ATEr': an index past the end */
};

typedef struct _TextRange* TextRangeRef;
typedef struct _TextRanges* TextRangesRef;
typedef struct _Story* StoryRef;
typedef struct _Paragraph* ParagraphRef;
typedef struct _ParagraphsIterator* ParagraphsIteratorRef;
typedef struct _TextFrame* TextFrameRef;
typedef struct _TextLine* TextLineRef;
typedef struct _TextLinesIterator* TextLinesIteratorRef;
typedef struct _GlyphRun* GlyphRunRef;
typedef struct _GlyphRunsIterator* GlyphRunsIteratorRef;
typedef struct _ArrayRealPoint* ArrayRealPointRef;
typedef struct _ArrayGlyphID* ArrayGlyphIDRef;
typedef struct _ArrayReal* ArrayRealRef;
typedef struct _CharFeatures* CharFeaturesRef;
typedef struct _ParaFeatures* ParaFeaturesRef;
typedef struct _Font* FontRef;
typedef struct _ApplicationPaint* ApplicationPaintRef;
typedef struct _Kinsoku* KinsokuRef;
typedef struct _KinsokuSet* KinsokuSetRef;
typedef struct _ApplicationTextResources* ApplicationTextResourcesRef;

/* Values of the engine. */
typedef ASInt32 ATETextFrameType; /* kPointTextType 0, kInPathTextType 1, kOnPathTextType 2 */
enum { kPointTextType = 0, kInPathTextType = 1, kOnPathTextType = 2 };
typedef ASInt32 LineOrientation; /* kHorizontal 0, kVertical 1 */
enum { kHorizontal = 0, kVertical = 1 };
typedef ASInt32 ParagraphJustification;
enum {
  kLeftJustify = 0,
  kRightJustify = 1,
  kCenterJustify = 2,
  kFullJustifyLastLineLeft = 3,
  kFullJustifyLastLineRight = 4,
  kFullJustifyLastLineCenter = 5,
  kFullJustifyLastLineFull = 6
};
typedef ASInt32 BurasagariType;
enum { kBurasagariNone = 0, kBurasagariStandard = 1, kBurasagariStrong = 2 };
typedef ASInt32 LineCapType;
enum { kButtCap = 0, kRoundCap = 1, kSquareCap = 2 };
typedef ASInt32 LineJoinType;
enum { kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2 };

VARDA_EXTERN_C_END

#endif
