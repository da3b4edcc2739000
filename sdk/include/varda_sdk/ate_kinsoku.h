/* Kinsoku sets: the application's sets are named "Soft" and "Hard". */
#ifndef VARDA_SDK_ATE_KINSOKU_H
#define VARDA_SDK_ATE_KINSOKU_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kKinsokuSuite "ATE Kinsoku Suite"
#define kKinsokuSuiteVersion 1

typedef struct KinsokuSuite {
  ASErr (*AddRef)(KinsokuRef kinsoku);
  ASErr (*Release)(KinsokuRef kinsoku);
  /* The name into the caller's buffer: at most maxLength - 1 units and a 0;
   * *count the units copied. */
  ASErr (*GetName)(KinsokuRef kinsoku, ASUnicode* name, ASInt32 maxLength, ASInt32* count);
  ASErr (*IsEquivalent)(KinsokuRef kinsoku, KinsokuRef other, ATEBool8* equivalent);
} KinsokuSuite;

#define kKinsokuSetSuite "ATE KinsokuSet Suite"
#define kKinsokuSetSuiteVersion 1

typedef struct KinsokuSetSuite {
  ASErr (*AddRef)(KinsokuSetRef set);
  ASErr (*Release)(KinsokuSetRef set);
  ASErr (*GetSize)(KinsokuSetRef set, ASInt32* size);
  /* *kinsoku: new Ref (caller's); out of range: kATEOutOfRangeErr. */
  ASErr (*Item)(KinsokuSetRef set, ASInt32 index, KinsokuRef* kinsoku);
  /* Index of the set with this name (0-terminated, borrowed), or -1. */
  ASErr (*Find_ByName)(KinsokuSetRef set, const ASUnicode* name, ASInt32* index);
} KinsokuSetSuite;

#define kApplicationTextResourcesSuite "ATE ApplicationTextResources Suite"
#define kApplicationTextResourcesSuiteVersion 1

typedef struct ApplicationTextResourcesSuite {
  /* *resources: new Ref (caller's) to the application's text resources. */
  ASErr (*GetApplicationTextResources)(ApplicationTextResourcesRef* resources);
  ASErr (*AddRef)(ApplicationTextResourcesRef resources);
  ASErr (*Release)(ApplicationTextResourcesRef resources);
  /* *set: new Ref to the application's kinsoku sets. */
  ASErr (*GetKinsokuSet)(ApplicationTextResourcesRef resources, KinsokuSetRef* set);
} ApplicationTextResourcesSuite;

VARDA_EXTERN_C_END

#endif
