/* The entry point every plug-in module exports, and the message records the
 * host sends to it. */
#ifndef VARDA_SDK_PLUGIN_H
#define VARDA_SDK_PLUGIN_H

#include "basic.h"

VARDA_EXTERN_C_BEGIN

/* Callers and selectors of the host's messages. */
#define kSPAccessCaller "SP Access"
#define kSPAccessUnloadSelector "Unload"
#define kSPAccessReloadSelector "Reload"
#define kSPInterfaceCaller "SP Interface"
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceShutdownSelector "Shutdown"
#define kSPInterfaceAboutSelector "About"

/* Every message begins with this record. */
typedef struct SPMessageData {
  ASInt32 SPCheck;  /* kSPValidSPMessageData when the record is well formed */
  SPPluginRef self; /* the receiving plug-in */
  void* globals;    /* kept by the host across Unload and Reload */
  SPBasicSuite* basic;
} SPMessageData;

#define kSPValidSPMessageData VARDA_FOURCC('S', 'P', 'C', 'k')

/* Exported by every plug-in module. message is the host's, lent for the call. */
typedef ASErr (*PluginMainProc)(const char* caller, const char* selector, void* message);

#if defined(__GNUC__)
#define VARDA_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define VARDA_PLUGIN_EXPORT
#endif

VARDA_EXTERN_C_END

#endif
