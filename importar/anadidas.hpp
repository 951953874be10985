// Words the translators added to the text, marked in OSIS by <transChange>, are often
// written without a blank against the words around them ("si Dios<transChange>lo
// </transChange>permitiere"), so the plain-text rendering runs them together
// ("Dioslopermitiere") and a word search misses both words.
#pragma once

#include <string>
#include <string_view>

namespace morva::importar {

// The OSIS text of one verse with a blank put at each boundary of an added element where
// a letter meets a letter, outside the element on one side and inside it on the other:
//   "Dios<transChange>sea</transChange>honor" -> "Dios <transChange>sea</transChange> honor".
// Tags are no characters: the letters compared are the nearest ones of the text on each
// side. In Spanish text (`espanol`) an added element that begins with an unstressed
// pronoun (me, te, se, nos, os, le, les, lo, la, los, las, or two of them: "selo") right
// after a word that can be a verb is that verb's enclitic and stays joined to it:
//   "Dígan<transChange>lo</transChange>los" -> "Dígan<transChange>lo</transChange> los".
// A word cannot be a verb when it is a function word (no, que, como, y, de, ...), a name
// (a capital inside a sentence: Dios, Jehová), a word after an article or possessive (las
// gentes, su ejército), or a participle without written accent (desolado). "la", "los"
// and "las" at the head of a longer element are articles ("de<transChange>la casa de
// </transChange>Narciso"). Text without added elements is returned unchanged.
std::string SepararAnadidas(std::string_view osis, bool espanol);

}  // namespace morva::importar
