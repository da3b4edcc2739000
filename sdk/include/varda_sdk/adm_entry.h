/* ADM Entry Suite: one entry of a list (ADM List Suite). Texts are platform-encoded. */
#ifndef VARDA_SDK_ADM_ENTRY_H
#define VARDA_SDK_ADM_ENTRY_H

#include "adm_types.h"
#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMEntrySuite "ADM Entry Suite"
#define kADMEntrySuiteVersion 2

typedef struct ADMEntrySuite {
  /* Position in its list, from 0 (-1 for a null entry). */
  ASInt32 (*GetIndex)(ADMEntryRef entry);
  /* The host's list, valid while its item exists. */
  ADMListRef (*GetList)(ADMEntryRef entry);
  /* The entry's number, set by the plug-in (menu entries: their position at filling). */
  void (*SetID)(ADMEntryRef entry, ASInt32 entryID);
  ASInt32 (*GetID)(ADMEntryRef entry);
  void (*SetUserData)(ADMEntryRef entry, ADMUserData data);
  ADMUserData (*GetUserData)(ADMEntryRef entry);
  /* The text is copied. */
  void (*SetText)(ADMEntryRef entry, const char* text);
  /* Copies the text, NUL-terminated and cut to fit maxLength (empty when none);
   * a character without a CP932 form is left out. */
  void (*GetText)(ADMEntryRef entry, char* text, ASInt32 maxLength);
  void (*Select)(ADMEntryRef entry, ASBoolean select);
  ASBoolean (*IsSelected)(ADMEntryRef entry);
  void (*Enable)(ADMEntryRef entry, ASBoolean enable);
  ASBoolean (*IsEnabled)(ADMEntryRef entry);
  /* The check mark of a menu entry. */
  void (*Check)(ADMEntryRef entry, ASBoolean check);
  ASBoolean (*IsChecked)(ADMEntryRef entry);
  void (*MakeSeparator)(ADMEntryRef entry, ASBoolean separator);
  ASBoolean (*IsSeparator)(ADMEntryRef entry);
  /* The entry's rectangle, local to the list's item. */
  void (*GetLocalRect)(ADMEntryRef entry, ASRect* localRect);
  void (*Invalidate)(ADMEntryRef entry);
} ADMEntrySuite;

VARDA_EXTERN_C_END

#endif
