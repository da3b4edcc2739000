// A drawn code made into art: a group on top of the first layer holding one
// compound path of the rectangles (a filled path each) and a point text frame
// per text line.
#pragma once

#include "codes_core/code_drawing.h"
#include "varda_sdk/types.h"

struct CodeSuites;

// The new group, or null when nothing could be made (nothing is left behind).
// The group is moved so that its bounds, as the host measures them (text
// included), are centred on centre: the merge takes those bounds for the next
// record's centre, so any difference would make the code wander. The bars'
// part of those bounds is taken from the drawing, the texts' from the host.
AIArtHandle MakeCodeArt(const CodeSuites& s, const varda::codes::CodeDrawing& drawing,
                        const AIRealPoint& centre);
