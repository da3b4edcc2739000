// The built-in message table in three languages and its lookup.
#pragma once

#include <cstdint>
#include <string>

struct UNIVSTRITEM {
  int16_t id;     // 0 ends a language block
  char msg[128];  // in the language's encoding; CR separates lines
};

constexpr int kUnivStrSlots = 195;
constexpr int kUnivStrBlock = 65;

// 195 slots: Japanese (Shift-JIS), English (ASCII), Korean (EUC-KR), 65 each.
extern const UNIVSTRITEM* const gUnivStr;

// Copies at most n bytes of the text of the first slot with this id; the copy
// is NUL-terminated only when the text is shorter than n. Returns its length.
long KoralLoadString(int id, char* text, long n);

// False when a translated text failed to convert or did not fit its slot.
bool UnivStrBuiltCleanly();

// How to choose another install folder, in the language's encoding.
std::string ChooseFolderHint(int language);
