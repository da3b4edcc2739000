/* AI Menu Suite: items in the host's menu groups, sub-menus, item texts.
 * Texts cross the boundary in the platform encoding (Shift-JIS). */
#ifndef VARDA_SDK_AI_MENU_H
#define VARDA_SDK_AI_MENU_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 1007

/* Host menu groups the plug-ins add to. */
#define kAboutMenuGroup "About"
#define kToolPalettesMenuGroup "Tool Palettes"

/* Option of AddMenuItem: the plug-in receives "AI Update" before the menu shows. */
#define kMenuItemWantsUpdateOption 1
/* Option of AddMenuGroupAsSubMenu. */
#define kMenuGroupSortedAlphabeticallyOption 1

typedef struct AIPlatformAddMenuItemData {
  const char* groupName; /* the group the item goes into */
  const char* itemText;  /* shown text; copied by the host */
} AIPlatformAddMenuItemData;

typedef struct AIMenuSuite {
  /* Adds an item named itemName (names need not be unique); *item stays valid until
   * shutdown.
   * An unknown group gives kSPBadParameterError. */
  ASErr (*AddMenuItem)(SPPluginRef plugin, const char* itemName, AIPlatformAddMenuItemData* data,
                       ASInt32 options, AIMenuItemHandle* item);
  /* Makes a new group named groupName the sub-menu of menuItem; *group stays valid. */
  ASErr (*AddMenuGroupAsSubMenu)(const char* groupName, ASInt32 options, AIMenuItemHandle menuItem,
                                 AIMenuGroup* group);
  ASErr (*CountMenuGroups)(ASInt32* count);
  /* n counts from 0; out of range gives kSPBadParameterError. */
  ASErr (*GetNthMenuGroup)(ASInt32 n, AIMenuGroup* group);
  /* *name is kept by the host while the group exists. */
  ASErr (*GetMenuGroupName)(AIMenuGroup group, const char** name);
  /* The text is copied by the host. */
  ASErr (*SetItemText)(AIMenuItemHandle item, const char* text);
  /* Copies the text, NUL-terminated and cut to fit, into text[0..maxLength-1]. A
   * text with a character CP932 lacks gives "" and kSPBadParameterError. */
  ASErr (*GetItemText)(AIMenuItemHandle item, char* text, size_t maxLength);
  /* *name is kept by the host. */
  ASErr (*GetMenuItemName)(AIMenuItemHandle item, const char** name);
  ASErr (*EnableItem)(AIMenuItemHandle item);
  ASErr (*DisableItem)(AIMenuItemHandle item);
  ASErr (*CheckItem)(AIMenuItemHandle item, ASBoolean checked);
} AIMenuSuite;

VARDA_EXTERN_C_END

#endif
