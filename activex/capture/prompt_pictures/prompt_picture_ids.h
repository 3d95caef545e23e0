#pragma once
// Resource numbers of the capture prompt's pictures (prompt_pictures.rc). Plain macros: the
// resource compiler reads this file too.
#define PELMORA_PROMPT_SKIN_BITMAP 201
#define PELMORA_PROMPT_CLOSE_BITMAP 202
#define PELMORA_PROMPT_CLOSE_HOVER_BITMAP 203
