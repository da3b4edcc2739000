/* Acquisition names of every ADM suite the plug-ins import. The Image Suite has no
 * table in the host (the plug-ins never call it); the host answers it with an empty
 * table. */
#ifndef VARDA_SDK_ADM_NAMES_H
#define VARDA_SDK_ADM_NAMES_H

#include "adm_dialog_group.h"
#include "adm_drawer.h"
#include "adm_entry.h"
#include "adm_icon.h"
#include "adm_list.h"
#include "adm_radio_group.h"
#include "adm_tracker.h"

#define kADMImageSuite "ADM Image Suite"
#define kADMImageSuiteVersion 1

#endif
