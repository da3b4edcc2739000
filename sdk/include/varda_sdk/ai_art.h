/* The art tree of a document: art objects, their kinds, their place in the
 * tree, their attributes and bounds.
 *
 * An art handle is the document's, never the caller's: it stays usable until
 * its art is disposed of or its document closes, and after that the art
 * functions answer kBadArtErr instead of reading freed memory. */
#ifndef VARDA_SDK_AI_ART_H
#define VARDA_SDK_AI_ART_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIArtSuite "AI Art Suite"
#define kAIArtSuiteVersion 1013

/* Kinds of art (GetArtType). */
enum {
  kUnknownArt = 0,
  kGroupArt = 1,
  kPathArt = 2,
  kCompoundPathArt = 3,
  kPlacedArt = 7,
  kRasterArt = 9,
  kPluginArt = 10,
  kMeshArt = 11,
  kTextFrameArt = 12,
  /* Parts of a file the host keeps without understanding them. */
  kForeignArt = 14
};

/* Where new or moved art goes, relative to prep. */
enum {
  kPlaceDefault = 0,        /* on top of the current layer; prep is ignored */
  kPlaceAbove = 1,          /* directly above prep, in prep's group */
  kPlaceBelow = 2,          /* directly below prep */
  kPlaceInsideOnTop = 3,    /* first child of the group prep */
  kPlaceInsideOnBottom = 4, /* last child of the group prep */
  kPlaceAboveAll = 5,       /* on top of the current layer */
  kPlaceBelowAll = 6        /* at the bottom of the current layer */
};

/* User attributes (GetArtUserAttr, SetArtUserAttr): bit masks. */
enum { kArtSelected = 0x1, kArtLocked = 0x2, kArtHidden = 0x4, kArtFullySelected = 0x8 };

/* Errors of the document suites. */
enum {
  kBadArtErr = VARDA_FOURCC('A', 'R', 'T', '?'),     /* not live art of the document */
  kBadLayerErr = VARDA_FOURCC('L', 'Y', 'R', '?'),   /* not a layer of the document */
  kNoDocumentErr = VARDA_FOURCC('D', 'O', 'C', '?'), /* no document is open */
  kLockedErr = VARDA_FOURCC('L', 'C', 'K', 'D'),     /* the art or its layer is locked */
  kTooArtErr = VARDA_FOURCC('T', 'O', 'O', 'A')      /* the art cannot go there */
};

typedef struct AIArtSuite {
  /* A new empty art of the kind (group, path; placed and text art come from
   * their own suites), placed by paintOrder and prep. The document owns it. The art handle is the
   * document's (lifetime above). */
  ASErr (*NewArt)(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  /* Removes the art and everything inside it. A layer's group cannot go. The
   * handle is no longer valid (ValidArt answers false). */
  ASErr (*DisposeArt)(AIArtHandle art);
  ASErr (*ReorderArt)(AIArtHandle art, ASInt16 paintOrder, AIArtHandle prep);
  /* A deep copy: string tags, attributes, text and styles included. The art handle is the
   * document's (lifetime above). */
  ASErr (*DuplicateArt)(AIArtHandle art, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  /* The layer's group (the art that holds the layer's art). The art handle is the document's
   * (lifetime above). */
  ASErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
  /* The layer handle is the document's, valid until the layer is deleted or its document closes. */
  ASErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
  ASErr (*GetArtType)(AIArtHandle art, ASInt16* type);
  /* *attr receives the bits of whichAttr that are set. */
  ASErr (*GetArtUserAttr)(AIArtHandle art, ASInt32 whichAttr, ASInt32* attr);
  /* Sets the bits of whichAttr to those of attr; selection extends to a
   * group's children. */
  ASErr (*SetArtUserAttr)(AIArtHandle art, ASInt32 whichAttr, ASInt32 attr);
  /* Tree walks: *out is null where there is none (not an error). The art handle is the document's
   * (lifetime above). */
  ASErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  /* The art handle is the document's (lifetime above). */
  ASErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  /* The art handle is the document's (lifetime above). */
  ASErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
  /* The art handle is the document's (lifetime above). */
  ASErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);
  /* Geometric bounds in artwork coordinates (y up), without stroke widths.
   * Hidden children count; an empty group gives a zero rectangle. */
  ASErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
  /* Non-zero while the handle names live art of an open document. */
  ASBoolean (*ValidArt)(AIArtHandle art);
  /* The art's name (UTF-8, NUL-terminated, cut to size - 1 bytes). */
  ASErr (*GetArtName)(AIArtHandle art, char* name, ASInt32 size);
  /* The name is copied. */
  ASErr (*SetArtName)(AIArtHandle art, const char* name);
  ASErr (*IsArtLayerGroup)(AIArtHandle art, ASBoolean* isLayerGroup);
} AIArtSuite;

VARDA_EXTERN_C_END

#endif
