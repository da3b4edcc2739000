/* The platform's standard open, save and folder choosers. The plug-ins reach
 * them through this suite, acquired with the basic suite when a chooser is
 * needed (the choosers belong to the platform, not to the host's import
 * table). Paths are UTF-8 and absolute.
 * Each call runs the chooser modally and returns when the user has answered. */
#ifndef VARDA_SDK_NAVIGATION_H
#define VARDA_SDK_NAVIGATION_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kVardaNavigationSuite "VARDA Navigation Suite"
#define kVardaNavigationSuiteVersion 1

/* One item that the open dialog considers showing. The strings stay valid for
 * the filter call only. */
typedef struct NavItemInfo {
  const char* name;           /* the item's own name, without its folder */
  ASBoolean isFolder;         /* a folder (the user may move into it) */
  ASBoolean isFileSystemItem; /* a file or folder, not some other kind of item */
} NavItemInfo;

/* Non-zero when the open dialog shows the item. */
typedef ASBoolean (*NavObjectFilterProc)(const NavItemInfo* item, void* filterData);

typedef struct VardaNavigationSuite {
  /* The open dialog for one file, starting at start (a file, whose folder is
   * shown, or a folder). With a filter, only the items it accepts are shown
   * and can be chosen. On confirmation the chosen file's path goes into chosen
   * (NUL-terminated) and the result is non-zero; on cancel, or when the path
   * needs more than capacity bytes, the result is 0 and chosen is untouched. */
  ASBoolean (*GetFile)(const char* start, NavObjectFilterProc filter, void* filterData,
                       char* chosen, ASInt32 capacity);
  /* The folder chooser starting at the folder start; results as for GetFile. chosen is the caller's
   * buffer. */
  ASBoolean (*GetFolder)(const char* start, char* chosen, ASInt32 capacity);
  /* The save dialog in folder with proposedName filled in. It writes nothing;
   * on confirmation chosen is the path the user accepted. chosen is the caller's buffer. */
  ASBoolean (*PutFile)(const char* folder, const char* proposedName, char* chosen,
                       ASInt32 capacity);
} VardaNavigationSuite;

VARDA_EXTERN_C_END

#endif
