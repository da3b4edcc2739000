/* Placed (linked) image files: PNG, JPEG and SVG. */
#ifndef VARDA_SDK_AI_PLACED_H
#define VARDA_SDK_AI_PLACED_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIPlacedSuite "AI Placed Suite"
/* Both versions answer with the same table. */
#define kAIPlacedSuiteVersion 1006
#define kAIPlacedSuiteVersion5 1005

enum {
  kVanillaPlace = 0, /* a new placed art on top of the current layer */
  kForceReplace = 2  /* the file replaces what m_hOldArt shows */
};

enum {
  kPlaceLinked = 0 /* the only method: the document links the file */
};

/* A file that cannot be placed (missing, unreadable, not an image). */
enum { kPlaceFailedErr = VARDA_FOURCC('P', 'L', 'C', '!') };

typedef struct AIPlaceRequestData {
  ASInt32 m_lPlaceMode;
  AIArtHandle m_hOldArt;   /* kForceReplace: the placed art to change */
  AIArtHandle m_hNewArt;   /* receives the placed art */
  const char* m_pFilePath; /* UTF-8 path of the file */
  ASInt32 m_lParam;
  ASInt32 m_filemethod;
  ASBoolean m_disableTemplate;
} AIPlaceRequestData;

typedef struct AIPlacedSuite {
  /* The linked file as the document names it (UTF-8, cut to size - 1). The path is copied into the
   * caller's buffer. */
  ASErr (*GetPlacedFilePath)(AIArtHandle placed, char* path, ASInt32 size);
  /* The path is copied. */
  ASErr (*SetPlacedFilePath)(AIArtHandle placed, const char* path);
  /* The matrix from the file's own space (points, y up, origin at the
   * bottom left of the image) to artwork coordinates. */
  ASErr (*GetPlacedMatrix)(AIArtHandle placed, AIRealMatrix* matrix);
  ASErr (*SetPlacedMatrix)(AIArtHandle placed, const AIRealMatrix* matrix);
  /* The image's own rectangle in its own space: 0, height, width, 0. */
  ASErr (*GetPlacedBoundingBox)(AIArtHandle placed, AIRealRect* bbox);
  /* Places the file without any dialog, sized from the file (pixels at its
   * resolution, 72 per inch without one). A file that cannot be read places
   * nothing and returns kPlaceFailedErr; the host shows no message. */
  ASErr (*ExecPlaceRequest)(AIPlaceRequestData* request);
} AIPlacedSuite;

VARDA_EXTERN_C_END

#endif
