/* The platform's file layer for data files. The plug-ins hold their data in
 * the platform encoding (CP932); the files users have are often UTF-8 (with
 * or without a byte order mark, as spreadsheet programs save them). This suite
 * hands such a file to the plug-in as platform-encoded bytes and writes a save
 * back in the encoding of the file it came from, so that the plug-in never
 * converts file encodings itself. Acquired with the basic suite when a file is
 * read or written (it belongs to the platform, not to the host's import
 * table). Paths are UTF-8 and absolute. Called on the host's UI thread only. */
#ifndef VARDA_SDK_DATA_FILE_H
#define VARDA_SDK_DATA_FILE_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kVardaDataFileSuite "VARDA Data File Suite"
#define kVardaDataFileSuiteVersion 1

enum {
  /* Not a regular file, or it cannot be opened, read or created. */
  kVardaDataFileCannotOpen = VARDA_FOURCC('D', 'F', 'o', 'p'),
  /* The file holds a character that the platform encoding lacks. */
  kVardaDataFileNoPlatformForm = VARDA_FOURCC('D', 'F', 'c', 'h'),
  /* The file was to be read as UTF-8 and holds bytes that are not. */
  kVardaDataFileNotUTF8 = VARDA_FOURCC('D', 'F', 'u', '8')
};

/* Where a read failed: the physical line (from 1), the field of its record
 * (from 1) and the character (a Unicode code point; 0 for bytes that are not
 * UTF-8). */
typedef struct VardaDataFileProblem {
  ASInt32 line;
  ASInt32 column;
  ASUInt32 character;
} VardaDataFileProblem;

typedef struct VardaDataFileSuite {
  /* Reads the whole file at path in the platform encoding. On success *data
   * is a buffer of *length bytes plus a NUL after them, which the caller
   * frees with Release; the file's own bytes may hold NUL bytes. On failure
   * *data is null and, for kVardaDataFileNoPlatformForm and
   * kVardaDataFileNotUTF8, problem (when not null) says where. */
  ASErr (*Read)(const char* path, char** data, size_t* length, VardaDataFileProblem* problem);
  void (*Release)(char* data);
  /* Replaces the file at path, all at once, by data (platform-encoded)
   * written in the encoding of the data file like (the file the data was read
   * from; path itself when like is null or was never read). A failed write
   * leaves the old file as it was. */
  ASErr (*Write)(const char* path, const char* like, const char* data, size_t length);
} VardaDataFileSuite;

VARDA_EXTERN_C_END

#endif
