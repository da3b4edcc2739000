/* Handles and small records shared by the ADM suites of palettes and lists. */
#ifndef VARDA_SDK_ADM_TYPES_H
#define VARDA_SDK_ADM_TYPES_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

/* Opaque handles. The host owns what they point to; an entry or list handle is valid
 * while its item exists, a drawer or tracker only during the call it is given to. */
typedef struct _t_ADMList* ADMListRef;
typedef struct _t_ADMEntry* ADMEntryRef;
typedef struct _t_ADMDrawer* ADMDrawerRef;
typedef struct _t_ADMTracker* ADMTrackerRef;
typedef struct _t_ADMIcon* ADMIconRef;
typedef struct _t_ADMImage* ADMImageRef;

/* 16-bit colour channels, as the drawer takes them. */
typedef struct ADMRGBColor {
  ASUInt16 red, green, blue;
} ADMRGBColor;

/* The host's named colours (SetADMColor). */
typedef enum ADMColor {
  kADMBlackColor = 0,
  kADMWhiteColor = 1,
  kADMHiliteColor = 2,
  kADMHiliteTextColor = 3, /* text on a selected row */
  kADMLightColor = 4,
  kADMBackgroundColor = 5,
  kADMShadowColor = 6,
  kADMDisabledColor = 7,
  kADMButtonUpColor = 8,
  kADMButtonDownColor = 9,
  kADMButtonDownShadowColor = 10,
  kADMToolTipBackgroundColor = 11,
  kADMToolTipForegroundColor = 12,
  kADMWindowColor = 13,
  kADMForegroundColor = 14,
  kADMTextColor = 15, /* text on an unselected row */
  kADMRedColor = 16
} ADMColor;

/* Tracker actions: what the mouse or keyboard did. */
typedef enum ADMAction {
  kADMNoAction = 0,
  kADMMouseMovedAction = 1,     /* moved with the button up */
  kADMButtonDownAction = 2,     /* press */
  kADMButtonUpAction = 3,       /* release */
  kADMMouseMovedDownAction = 4, /* moved with the button down */
  kADMEnterAction = 5,
  kADMLeaveAction = 6,
  kADMKeyDownAction = 7,
  kADMKeyUpAction = 8
} ADMAction;

/* Modifier keys held during a tracker event (bits). */
enum {
  kADMShiftKeyModifier = 1,
  kADMCommandKeyModifier = 2,
  kADMOptionKeyModifier = 4,
  kADMControlKeyModifier = 8,
  kADMDoubleClickModifier = 16
};

/* Draws one entry of a list; the drawer's bounds are the entry's rectangle. */
typedef void (*ADMEntryDrawProc)(ADMEntryRef entry, ADMDrawerRef drawer);
/* Mouse and key events on an entry; non-zero: handled, the host does nothing more. */
typedef ASBoolean (*ADMEntryTrackProc)(ADMEntryRef entry, ADMTrackerRef tracker);
/* Draws an item in place of the host; the drawer's bounds are the item's local rect. */
typedef void (*ADMItemDrawProc)(ADMItemRef item, ADMDrawerRef drawer);

VARDA_EXTERN_C_END

#endif
