#pragma once

#include "core/Language.h"

namespace sorvanto {

// The language the user's system asks for, as Qt reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
Language systemLanguage();

// From now on the program and Qt's own dialogs speak `language`: its translations, embedded in the
// program, replace those of the language used before. English, the language of the sources, needs none.
// Needs the application object.
void useLanguage(Language language);

} // namespace sorvanto
