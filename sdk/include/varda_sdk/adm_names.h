/* Acquisition names of the ADM suites whose tables the palette work defines; until
 * then the host answers them with empty tables. */
#ifndef VARDA_SDK_ADM_NAMES_H
#define VARDA_SDK_ADM_NAMES_H

#define kADMDialogGroupSuite "ADM Dialog Group Suite"
#define kADMDialogGroupSuiteVersion 1
#define kADMTrackerSuite "ADM Tracker Suite"
#define kADMTrackerSuiteVersion 2
#define kADMIconSuite "ADM Icon Suite"
#define kADMIconSuiteVersion 1
#define kADMDrawerSuite "ADM Drawer Suite"
#define kADMDrawerSuiteVersion 6
#define kADMEntrySuite "ADM Entry Suite"
#define kADMEntrySuiteVersion 2
#define kADMListSuite "ADM List Suite"
#define kADMListSuiteVersion 1
#define kADMImageSuite "ADM Image Suite"
#define kADMImageSuiteVersion 1
#define kADMRadioGroupSuite "ADM Radio Group Suite"
#define kADMRadioGroupSuiteVersion 1

#endif
