/* Basic types of the plug-in interface, shared by the host and the plug-ins.
 * Plain C so that the headers compile on their own as C and as C++.
 *
 * Threads: the host has one user-interface thread. It sends every message and
 * calls every palette, dialog and tracker procedure on it, and every suite
 * function of every header here may be called on that thread only. No function
 * is safe to call from another thread, and none calls back on one. */
#ifndef VARDA_SDK_TYPES_H
#define VARDA_SDK_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VARDA_EXTERN_C_BEGIN extern "C" {
#define VARDA_EXTERN_C_END }
#else
#define VARDA_EXTERN_C_BEGIN
#define VARDA_EXTERN_C_END
#endif

VARDA_EXTERN_C_BEGIN

typedef int32_t ASErr;
typedef int32_t ASInt32;
typedef uint32_t ASUInt32;
typedef int16_t ASInt16;
typedef uint16_t ASUInt16;
typedef uint8_t ASBoolean;
typedef float AIReal; /* the host's real is a 32-bit float */
typedef int32_t AIFixed;

/* A four-character code as a 32-bit value in reading order: 'S!Fd' has 'S' in
 * the top byte. */
#ifdef __cplusplus
#define VARDA_FOURCC(a, b, c, d)                                               \
  (static_cast<ASErr>((static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) | \
                      (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) | \
                      (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |  \
                      static_cast<uint32_t>(static_cast<uint8_t>(d))))
#else
#define VARDA_FOURCC(a, b, c, d)                                             \
  ((ASErr)(((uint32_t)(uint8_t)(a) << 24) | ((uint32_t)(uint8_t)(b) << 16) | \
           ((uint32_t)(uint8_t)(c) << 8) | (uint32_t)(uint8_t)(d)))
#endif

enum {
  kNoErr = 0,
  kSPSuiteNotFoundError = VARDA_FOURCC('S', '!', 'F', 'd'),
  kCanceledErr = VARDA_FOURCC('S', 'T', 'O', 'P'),
  kSPOutOfMemoryError = VARDA_FOURCC('!', 'M', 'E', 'M'),
  kSPBadParameterError = VARDA_FOURCC('P', 'a', 'r', 'm'),
  kSPUnimplementedError = VARDA_FOURCC('!', 'I', 'M', 'P')
};

typedef struct AIRealPoint {
  AIReal h, v;
} AIRealPoint;

/* Artwork coordinates: y grows upwards, so top >= bottom for a non-empty rect. */
typedef struct AIRealRect {
  AIReal left, top, right, bottom;
} AIRealRect;

typedef struct AIRealMatrix {
  AIReal a, b, c, d, tx, ty;
} AIRealMatrix;

/* Integer points and rects of windows and dialogs: y grows downwards. */
typedef struct ASPoint {
  int32_t h, v;
} ASPoint;

typedef struct ASRect {
  int32_t left, top, right, bottom;
} ASRect;

/* Opaque handles. The host owns what they point to. */
typedef struct SPPlugin* SPPluginRef;
typedef struct ArtObject* AIArtHandle;
typedef struct LayerObject* AILayerHandle;
typedef struct DocumentObject* AIDocumentHandle;
typedef struct DocumentViewObject* AIDocumentViewHandle;
typedef struct _t_AIMenuItemOpaque* AIMenuItemHandle;
typedef struct _t_MenuGroupOpaque* AIMenuGroup;
typedef struct _t_AINotifierOpaque* AINotifierHandle;
typedef struct _t_AITimerOpaque* AITimerHandle;
typedef struct _t_AICursorOpaque* AICursorHandle;
typedef struct _t_AIActionParamTypeOpaque* AIActionParamTypeRef;
typedef struct _t_AIActionParamValueOpaque* AIActionParamValueRef;
typedef struct _t_ADMDialog* ADMDialogRef;
typedef struct _t_ADMItem* ADMItemRef;
typedef struct _t_ADMNotifier* ADMNotifierRef;
typedef void* ADMUserData;
typedef char** AIMdMemoryHandle;

VARDA_EXTERN_C_END

#endif
