/*
 * Loads the English texts into ApplData for tests that skip the start-up.
 */
#include "queue_front_end.h"

#include "appl_data.h"
#include "univstr.h"

void LoadEnglishTexts() {
  APPLDATAREC& a = ApplData;
  a.fLanguage = 100;
  char* fields[] = {a.strOk1,   a.strCancel1, a.strAbort1, a.strMessage, a.strAbort,
                    a.strBreak, a.strRetry,   a.strIgnore, a.strYes,     a.strNo,
                    a.strOk2,   a.strCancel2, a.strAllOk,  a.strOk3,     a.strChdir};
  // KoralLoadString leaves out the NUL when a text fills the limit, so the returned length places
  // it.
  for (int i = 0; i < 15; ++i) fields[i][KoralLoadString(403 + i, fields[i], 16)] = 0;
  a.strFail[KoralLoadString(418, a.strFail, 64)] = 0;
  for (WORD id = 101; id <= 106; ++id) AddResString(id);
  // Ids without a text, such as 1030, store nothing.
  for (WORD id = 1001; id <= 1049; ++id) AddResString(id);
}
