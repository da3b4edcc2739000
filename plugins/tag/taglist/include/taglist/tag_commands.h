// The tag palette's commands on single tags.
#pragma once

#include "varda_sdk/types.h"

enum { kTagListItem = 1 };

// Texts written into the document.
constexpr char kImageTagText[] = "<!--varda:image=[Path]-->";

void DoNewTag();
ASInt32 DoEditTag();
void DoRemoveTag();
void DoInsertTag();
void DoInsertImageTag();
