/* AI Action Manager Suite: registering, recording and playing actions with
 * parameter blocks (values under four-character keys). */
#ifndef VARDA_SDK_AI_ACTION_MANAGER_H
#define VARDA_SDK_AI_ACTION_MANAGER_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIActionManagerSuite "AI Action Manager Suite"
#define kAIActionManagerSuiteVersion 1003

/* Types of parameter keys. */
#define kActionTypeString VARDA_FOURCC('s', 't', 'r', 'n')
#define kActionTypeInteger VARDA_FOURCC('l', 'o', 'n', 'g')
#define kActionTypeReal VARDA_FOURCC('d', 'o', 'u', 'b')
#define kActionTypeBoolean VARDA_FOURCC('b', 'o', 'o', 'l')

/* Dialog values of a recorded or played event: whether the action may show its
 * dialogs. The plug-ins record with 3. */
#define kActionDialogNone 0
#define kActionDialogOn 1
#define kActionDialogOff 2
#define kActionDialogPartialOn 3

typedef struct AIActionManagerSuite {
  /* *type receives a new empty parameter type; the caller deletes it (the host copies
   * what it needs when an action is registered). */
  ASErr (*AINewActionParamType)(AIActionParamTypeRef* type);
  ASErr (*AIDeleteActionParamType)(AIActionParamTypeRef type);
  /* Adds a key of type valueType (kActionType...) with a shown name (copied). */
  ASErr (*AIActionSetTypeKey)(AIActionParamTypeRef type, ASUInt32 key, const char* name,
                              ASUInt32 valueType, ASBoolean show);
  /* Registers an action owned by plugin; actionNumber comes back in its "Do Action"
   * messages. A name already registered gives kSPBadParameterError. */
  ASErr (*RegisterActionEvent)(const char* eventName, const char* localizedName, ASInt32 version,
                               ASInt32 flags, AIActionParamTypeRef parameters, SPPluginRef plugin,
                               ASInt32 actionNumber);
  /* *recording is non-zero while the host records actions. */
  ASErr (*InRecordMode)(ASBoolean* recording);
  /* Appends an event to the recording (the host copies the values); without a
   * recording it does nothing and returns 0. eventName and the block stay the caller's. */
  ASErr (*RecordActionEvent)(const char* eventName, ASInt32 dialogStatus,
                             AIActionParamValueRef parameters);
  /* Sends "Action Manager"/"Do Action" to the plug-in that registered eventName and
   * returns its result; an unknown name gives kSPBadParameterError. */
  ASErr (*PlayActionEvent)(const char* eventName, ASInt32 dialogStatus,
                           AIActionParamValueRef parameters);
  /* *value receives a new empty value block; the caller deletes it. */
  ASErr (*AINewActionParamValue)(AIActionParamValueRef* value);
  ASErr (*AIDeleteActionParamValue)(AIActionParamValueRef value);
  /* Getters fail with kSPBadParameterError when the key is missing or of another type. */
  ASErr (*AIActionGetInteger)(AIActionParamValueRef value, ASUInt32 key, ASInt32* result);
  ASErr (*AIActionSetInteger)(AIActionParamValueRef value, ASUInt32 key, ASInt32 number);
  ASErr (*AIActionGetReal)(AIActionParamValueRef value, ASUInt32 key, AIReal* result);
  ASErr (*AIActionSetReal)(AIActionParamValueRef value, ASUInt32 key, AIReal number);
  ASErr (*AIActionGetBoolean)(AIActionParamValueRef value, ASUInt32 key, ASBoolean* result);
  ASErr (*AIActionSetBoolean)(AIActionParamValueRef value, ASUInt32 key, ASBoolean flag);
  /* Copies the string, NUL-terminated and cut to fit, into text[0..maxLength-1]. */
  ASErr (*AIActionGetString)(AIActionParamValueRef value, ASUInt32 key, char* text,
                             size_t maxLength);
  /* The string (bytes as given, NUL-terminated) is copied. */
  ASErr (*AIActionSetString)(AIActionParamValueRef value, ASUInt32 key, const char* text);
} AIActionManagerSuite;

VARDA_EXTERN_C_END

#endif
