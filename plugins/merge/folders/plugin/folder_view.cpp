#include "folder_view.h"

#include "frame/frame.h"
#include "plugin_globals.h"

void FolderListChanged(bool /*records*/) {}
