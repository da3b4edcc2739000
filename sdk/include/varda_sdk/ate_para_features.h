/* Paragraph features: each one assigned or not, as the character ones. */
#ifndef VARDA_SDK_ATE_PARA_FEATURES_H
#define VARDA_SDK_ATE_PARA_FEATURES_H

#include "ate_types.h"

/* Holds paragraph settings in an object where each one is either assigned or unassigned, so it can
   describe a few settings as well as a full set. A caller gets an object from Initialize or Clone,
   works on it through Get, Set and Clear triples, and gives it up with Release. Get answers
   through both isAssigned and *value, and the flag has to be checked first. Callers reach the
   functions by their position in the table, so reordering or inserting members breaks plug-ins
   already built against it. */
VARDA_EXTERN_C_BEGIN

#define kParaFeaturesSuite "ATE ParaFeatures Suite"
#define kParaFeaturesSuiteVersion 1

typedef struct ParaFeaturesSuite {
  /* New Ref, owned by the caller (Release it). */
  ASErr (*Initialize)(ParaFeaturesRef* features);
  /* New Ref, owned by the caller (Release it). */
  ASErr (*Clone)(ParaFeaturesRef features, ParaFeaturesRef* copy);
  /* Adds a holder of the same object, so a change made through one Ref shows through the other;
     Clone gives an independent object. */
  ASErr (*AddRef)(ParaFeaturesRef features);
  ASErr (*Release)(ParaFeaturesRef features);
  ASErr (*GetJustification)(ParaFeaturesRef features, ATEBool8* isAssigned,
                            ParagraphJustification* value);
  ASErr (*SetJustification)(ParaFeaturesRef features, ParagraphJustification value);
  /* Leaves the setting unassigned, which differs from assigning a default value: a later Get
     reports isAssigned as false. */
  ASErr (*ClearJustification)(ParaFeaturesRef features);
  /* points */
  ASErr (*GetFirstLineIndent)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetFirstLineIndent)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearFirstLineIndent)(ParaFeaturesRef features);
  ASErr (*GetStartIndent)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetStartIndent)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearStartIndent)(ParaFeaturesRef features);
  ASErr (*GetEndIndent)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetEndIndent)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearEndIndent)(ParaFeaturesRef features);
  /* 1 is the space's own width */
  ASErr (*GetDesiredWordSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetDesiredWordSpacing)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearDesiredWordSpacing)(ParaFeaturesRef features);
  /* Minimum, desired and maximum are assigned separately. In the same unit, 1.5 is one and a half
     times the space's width. */
  ASErr (*GetMaxWordSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetMaxWordSpacing)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearMaxWordSpacing)(ParaFeaturesRef features);
  ASErr (*GetMinWordSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetMinWordSpacing)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearMinWordSpacing)(ParaFeaturesRef features);
  /* fraction of a space, 0 none */
  ASErr (*GetDesiredLetterSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  /* Zero is an assigned value meaning no extra space, so removing the setting takes the Clear
     call; 0.1 is a tenth of a space. */
  ASErr (*SetDesiredLetterSpacing)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearDesiredLetterSpacing)(ParaFeaturesRef features);
  ASErr (*GetMaxLetterSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetMaxLetterSpacing)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearMaxLetterSpacing)(ParaFeaturesRef features);
  ASErr (*GetMinLetterSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  ASErr (*SetMinLetterSpacing)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearMinLetterSpacing)(ParaFeaturesRef features);
  ASErr (*GetAutoHyphenate)(ParaFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetAutoHyphenate)(ParaFeaturesRef features, ATEBool8 value);
  ASErr (*ClearAutoHyphenate)(ParaFeaturesRef features);
  /* characters before a hyphen */
  ASErr (*GetPreHyphen)(ParaFeaturesRef features, ATEBool8* isAssigned, ASInt32* value);
  ASErr (*SetPreHyphen)(ParaFeaturesRef features, ASInt32 value);
  ASErr (*ClearPreHyphen)(ParaFeaturesRef features);
  /* characters after a hyphen */
  ASErr (*GetPostHyphen)(ParaFeaturesRef features, ATEBool8* isAssigned, ASInt32* value);
  /* Works together with the count before the hyphen: with 2 before and 3 after, a word under five
     characters has no place to break. */
  ASErr (*SetPostHyphen)(ParaFeaturesRef features, ASInt32 value);
  ASErr (*ClearPostHyphen)(ParaFeaturesRef features);
  ASErr (*GetConsecutiveHyphenLimit)(ParaFeaturesRef features, ATEBool8* isAssigned,
                                     ASInt32* value);
  ASErr (*SetConsecutiveHyphenLimit)(ParaFeaturesRef features, ASInt32 value);
  ASErr (*ClearConsecutiveHyphenLimit)(ParaFeaturesRef features);
  /* 1.2 is 120 % of the font size */
  ASErr (*GetAutoLeadingPercentage)(ParaFeaturesRef features, ATEBool8* isAssigned, ASReal* value);
  /* Takes a ratio despite the name: 1.2 on 10-point text gives 12 points of leading, while 120
     would give 1200. Characters with automatic leading off use their own leading value. */
  ASErr (*SetAutoLeadingPercentage)(ParaFeaturesRef features, ASReal value);
  ASErr (*ClearAutoLeadingPercentage)(ParaFeaturesRef features);
  ASErr (*GetBurasagariType)(ParaFeaturesRef features, ATEBool8* isAssigned, BurasagariType* value);
  ASErr (*SetBurasagariType)(ParaFeaturesRef features, BurasagariType value);
  ASErr (*ClearBurasagariType)(ParaFeaturesRef features);
  /* Get: new Ref (caller's), null for no kinsoku. Set: borrowed; null sets no kinsoku. */
  ASErr (*GetKinsoku)(ParaFeaturesRef features, ATEBool8* isAssigned, KinsokuRef* value);
  /* Null counts as assigned, so a later Get gives isAssigned true with a null Ref, while after
     ClearKinsoku isAssigned is false. Only the flag tells the two apart. */
  ASErr (*SetKinsoku)(ParaFeaturesRef features, KinsokuRef value);
  ASErr (*ClearKinsoku)(ParaFeaturesRef features);
  ASErr (*GetKurikaeshiMojiShori)(ParaFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetKurikaeshiMojiShori)(ParaFeaturesRef features, ATEBool8 value);
  ASErr (*ClearKurikaeshiMojiShori)(ParaFeaturesRef features);
  ASErr (*GetBunriKinshi)(ParaFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ASErr (*SetBunriKinshi)(ParaFeaturesRef features, ATEBool8 value);
  ASErr (*ClearBunriKinshi)(ParaFeaturesRef features);
} ParaFeaturesSuite;

VARDA_EXTERN_C_END

#endif
