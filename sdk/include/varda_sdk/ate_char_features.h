/* Character features: each one assigned or not. A features object is a
 * value owned by whoever holds its Ref; setting it on a range copies it. */
#ifndef VARDA_SDK_ATE_CHAR_FEATURES_H
#define VARDA_SDK_ATE_CHAR_FEATURES_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kCharFeaturesSuite "ATE CharFeatures Suite"
#define kCharFeaturesSuiteVersion 1

/* Get reports through *isAssigned whether the feature is set; *value is
 * written only when it is. Set assigns, Clear unassigns. */
typedef struct CharFeaturesSuite {
  /* *features: new empty object (caller's). */
  ASErr (*Initialize)(CharFeaturesRef* features);
  /* *copy: new object with the same features. */
  ASErr (*Clone)(CharFeaturesRef features, CharFeaturesRef* copy);
  ASErr (*AddRef)(CharFeaturesRef features);
  ASErr (*Release)(CharFeaturesRef features);
  /* Get: *value is a new Ref (caller's), null when unassigned. Set: borrowed. */
  ASErr (*GetFont)(CharFeaturesRef features, ATEBool8* isAssigned, FontRef* value);
  ASErr (*SetFont)(CharFeaturesRef features, FontRef value);
  ASErr (*ClearFont)(CharFeaturesRef features);
  /* points */
  ASErr (*GetFontSize)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetFontSize)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearFontSize)(CharFeaturesRef features);
  /* 1 is 100 % */
  ASErr (*GetHorizontalScale)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetHorizontalScale)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearHorizontalScale)(CharFeaturesRef features);
  ASErr (*GetVerticalScale)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetVerticalScale)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearVerticalScale)(CharFeaturesRef features);
  ASErr (*GetAutoLeading)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetAutoLeading)(CharFeaturesRef features, ATEBool8 value);
  ASErr (*ClearAutoLeading)(CharFeaturesRef features);
  /* points, used when automatic leading is off */
  ASErr (*GetLeading)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetLeading)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearLeading)(CharFeaturesRef features);
  /* 1/1000 em */
  ASErr (*GetTracking)(CharFeaturesRef features, ATEBool8* isAssigned, ASInt32* value);
  ASErr (*SetTracking)(CharFeaturesRef features, ASInt32 value);
  ASErr (*ClearTracking)(CharFeaturesRef features);
  /* points */
  ASErr (*GetBaselineShift)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetBaselineShift)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearBaselineShift)(CharFeaturesRef features);
  /* em, extra space before the character */
  ASErr (*GetLeftAki)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetLeftAki)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearLeftAki)(CharFeaturesRef features);
  /* em, extra space after the character */
  ASErr (*GetRightAki)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetRightAki)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearRightAki)(CharFeaturesRef features);
  ASErr (*GetFill)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetFill)(CharFeaturesRef features, ATEBool8 value);
  ASErr (*ClearFill)(CharFeaturesRef features);
  /* Get: new Ref (caller's). Set: borrowed. */
  ASErr (*GetFillColor)(CharFeaturesRef features, ATEBool8* isAssigned, ApplicationPaintRef* value);
  ASErr (*SetFillColor)(CharFeaturesRef features, ApplicationPaintRef value);
  ASErr (*ClearFillColor)(CharFeaturesRef features);
  ASErr (*GetFillOverPrint)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetFillOverPrint)(CharFeaturesRef features, ATEBool8 value);
  ASErr (*ClearFillOverPrint)(CharFeaturesRef features);
  ASErr (*GetStroke)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetStroke)(CharFeaturesRef features, ATEBool8 value);
  ASErr (*ClearStroke)(CharFeaturesRef features);
  ASErr (*GetStrokeColor)(CharFeaturesRef features, ATEBool8* isAssigned,
                          ApplicationPaintRef* value);
  ASErr (*SetStrokeColor)(CharFeaturesRef features, ApplicationPaintRef value);
  ASErr (*ClearStrokeColor)(CharFeaturesRef features);
  ASErr (*GetStrokeOverPrint)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetStrokeOverPrint)(CharFeaturesRef features, ATEBool8 value);
  ASErr (*ClearStrokeOverPrint)(CharFeaturesRef features);
  ASErr (*GetLineCap)(CharFeaturesRef features, ATEBool8* isAssigned, LineCapType* value);
  ASErr (*SetLineCap)(CharFeaturesRef features, LineCapType value);
  ASErr (*ClearLineCap)(CharFeaturesRef features);
  ASErr (*GetLineJoin)(CharFeaturesRef features, ATEBool8* isAssigned, LineJoinType* value);
  ASErr (*SetLineJoin)(CharFeaturesRef features, LineJoinType value);
  ASErr (*ClearLineJoin)(CharFeaturesRef features);
  /* points */
  ASErr (*GetLineWidth)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetLineWidth)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearLineWidth)(CharFeaturesRef features);
  ASErr (*GetMiterLimit)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetMiterLimit)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearMiterLimit)(CharFeaturesRef features);
  ASErr (*GetLineDashOffset)(CharFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetLineDashOffset)(CharFeaturesRef features, ASReal value);
  ASErr (*ClearLineDashOffset)(CharFeaturesRef features);
  /* Get: new array (caller's). Set: borrowed, copied. */
  ASErr (*GetLineDashArray)(CharFeaturesRef features, ATEBool8* isAssigned, ArrayRealRef* value);
  ASErr (*SetLineDashArray)(CharFeaturesRef features, ArrayRealRef value);
  ASErr (*ClearLineDashArray)(CharFeaturesRef features);
} CharFeaturesSuite;

VARDA_EXTERN_C_END

#endif
