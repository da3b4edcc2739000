/* ADM Tracker Suite: one mouse or key event given to a track procedure. */
#ifndef VARDA_SDK_ADM_TRACKER_H
#define VARDA_SDK_ADM_TRACKER_H

#include "adm_types.h"
#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMTrackerSuite "ADM Tracker Suite"
#define kADMTrackerSuiteVersion 2

typedef struct ADMTrackerSuite {
  /* The mouse point, local to the item being tracked. */
  void (*GetPoint)(ADMTrackerRef tracker, ASPoint* point);
  ADMAction (*GetAction)(ADMTrackerRef tracker);
  /* kADM...KeyModifier bits. */
  ASUInt32 (*GetModifiers)(ADMTrackerRef tracker);
  /* Non-zero while the mouse button is down. */
  ASBoolean (*IsButtonDown)(ADMTrackerRef tracker);
  /* The host clock at the event, in milliseconds. */
  ASUInt32 (*GetTime)(ADMTrackerRef tracker);
  ASUInt32 (*GetVirtualKey)(ADMTrackerRef tracker);
  ASUInt32 (*GetCharacter)(ADMTrackerRef tracker);
  /* Stops the host's own tracking of this mouse gesture. */
  void (*Abort)(ADMTrackerRef tracker);
} ADMTrackerSuite;

VARDA_EXTERN_C_END

#endif
