/* ADM List Suite: the entries of a list box, pop-up menu or flyout menu, in order
 * (positions from 0). */
#ifndef VARDA_SDK_ADM_LIST_H
#define VARDA_SDK_ADM_LIST_H

#include "adm_types.h"
#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMListSuite "ADM List Suite"
#define kADMListSuiteVersion 1

/* An entry handle is the host's: valid until the entry is removed (RemoveEntry,
 * Clear) or the list's item is destroyed. */
typedef struct ADMListSuite {
  /* Replaces the entries by those of menu resource menuResID of the list's plug-in:
   * one entry a line, numbered with its position; a line "-" is a separator. */
  ASErr (*SetMenuID)(ADMListRef list, ASInt32 menuResID);
  ASInt32 (*GetMenuID)(ADMListRef list);
  /* The host's item the list belongs to. */
  ADMItemRef (*GetItem)(ADMListRef list);
  void (*SetUserData)(ADMListRef list, ADMUserData data);
  ADMUserData (*GetUserData)(ADMListRef list);
  void (*SetDrawProc)(ADMListRef list, ADMEntryDrawProc proc);
  void (*SetTrackProc)(ADMListRef list, ADMEntryTrackProc proc);
  void (*SetEntryWidth)(ADMListRef list, ASInt32 width);
  ASInt32 (*GetEntryWidth)(ADMListRef list);
  void (*SetEntryHeight)(ADMListRef list, ASInt32 height);
  ASInt32 (*GetEntryHeight)(ADMListRef list);
  /* A new entry at position index (clamped to 0 ... count); later entries move down. The entry is
   * the host's (lifetime above). */
  ADMEntryRef (*InsertEntry)(ADMListRef list, ASInt32 index);
  /* Removes the entry at index; nothing when out of range. */
  void (*RemoveEntry)(ADMListRef list, ASInt32 index);
  /* The entry at position index, or null. The entry is the host's (lifetime above). */
  ADMEntryRef (*IndexEntry)(ADMListRef list, ASInt32 index);
  /* The first entry whose text is text, or null. text is read during the call only. The entry is
   * the host's (lifetime above). */
  ADMEntryRef (*FindEntry)(ADMListRef list, const char* text);
  /* The entry under point (local to the list's item), or null. The entry is the host's (lifetime
   * above). */
  ADMEntryRef (*PickEntry)(ADMListRef list, const ASPoint* point);
  /* The entry chosen in the menu that was just closed (null: closed without a choice);
   * for a list box, the entry last pressed. The entry is the host's (lifetime above). */
  ADMEntryRef (*GetActiveEntry)(ADMListRef list);
  /* The selection-th selected entry in list order (from 0), or null. The entry is the host's
   * (lifetime above). */
  ADMEntryRef (*IndexSelectedEntry)(ADMListRef list, ASInt32 selectionIndex);
  ASInt32 (*NumberOfEntries)(ADMListRef list);
  ASInt32 (*NumberOfSelectedEntries)(ADMListRef list);
  /* Removes every entry. */
  void (*Clear)(ADMListRef list);
} ADMListSuite;

VARDA_EXTERN_C_END

#endif
