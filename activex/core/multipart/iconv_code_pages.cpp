/*
 * Maps code page numbers to iconv names by scanning a constant table.
 */
#include "activex/core/multipart/iconv_code_pages.h"

namespace pelmora {

// The entries can stand in any order, but a number listed twice would give its first name. Names
// can repeat: 28598 and 38598 both give ISO-8859-8.
const char* IconvNameOfCodePage(unsigned codePage) {
    struct Name {
        unsigned codePage;
        const char* iconv;
    } static const names[] = {
        {65001, "UTF-8"},       {1200, "UTF-16LE"},      {1201, "UTF-16BE"},
        {866, "IBM866"},        {874, "CP874"},          {932, "CP932"},
        {936, "CP936"},         {949, "CP949"},          {950, "CP950"},
        {1250, "CP1250"},       {1251, "CP1251"},        {1252, "CP1252"},
        {1253, "CP1253"},       {1254, "CP1254"},        {1255, "CP1255"},
        {1256, "CP1256"},       {1257, "CP1257"},        {1258, "CP1258"},
        {10000, "MACINTOSH"},   {10017, "MAC-CYRILLIC"}, {20127, "ANSI_X3.4-1968"},
        {20866, "KOI8-R"},      {21866, "KOI8-U"},       {20932, "EUC-JP"},
        {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},   {28593, "ISO-8859-3"},
        {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},
        {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},   {28599, "ISO-8859-9"},
        {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},  {38598, "ISO-8859-8"},
        {50220, "ISO-2022-JP"}, {54936, "GB18030"},
    };
    for (const Name& name : names)
        if (name.codePage == codePage) return name.iconv;
    // IconvDescriptor takes this null as "no such conversion", and the text encoder and decoder
    // then report an unknown character set.
    return nullptr;
}

}  // namespace pelmora
