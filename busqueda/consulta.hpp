// A word query as it is typed on the command line and in the library window: a word, then
// pairs of operator ("Y"/"y", "O"/"o") and word, combined from left to right, at most ten
// words. One procedure runs it on a text's word index, so that morva-buscar, the library's
// search across texts and any later rule of how a typed word is chosen answer alike.
// GUI-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "busqueda/frases.hpp"
#include "busqueda/palabras.hpp"

namespace morva {

struct Consulta {
    std::vector<std::string> palabras;  // as typed, Windows-1252
    std::vector<Operador> operadores;   // one per word; the first is Ninguno
};

// The parts of a typed line: runs of blanks separate them, and text between double quotes
// stays one part (quotes included), so that a phrase reaches the query whole.
std::vector<std::string> PartesDeConsulta(std::string_view linea);

// Reads "palabra [Y|O palabra]..." (UTF-8 parts, as a command line or a window gives them;
// the words are kept in Windows-1252). An operator in a word's place is a word ("y" and "o"
// are words of the texts). False with a Spanish error: no word, an operator missing or
// last, more than ten words.
bool AnalizarConsulta(const std::vector<std::string>& partes, Consulta& consulta,
                      std::string& error);

struct ResultadoConsulta {
    std::vector<int32_t> aciertos;      // the paragraphs, ascending
    std::vector<std::string> elegidas;  // the dictionary words chosen, one per typed word
                                        // ("" for a word that is not in the dictionary;
                                        // several forms joined by "|"; a phrase's words
                                        // joined by blanks)
    int ausente = -1;                   // index of the first typed word the dictionary lacks
    std::string error;                  // Spanish: the index cannot be read (ErrorString)
};

// True when a typed part is a phrase: it begins with a double quote, or it holds a blank
// between words (a command-line argument whose quotes the shell took away).
bool EsTerminoFrase(std::string_view termino);

// Runs the query on an open word index: each word is chosen as the word window chooses
// typed text (DiccionarioPalabras::ElegirFormas: the word as typed, else every word that
// folds to it, else the first listed), its paragraphs are read and combined into the
// result. A phrase (EsTerminoFrase) is searched with BuscarFrase and leer, which reads the
// text's paragraphs; without leer a phrase is an error. A phrase a word of which is in the
// text in no form counts as a word the dictionary lacks. A word that no
// dictionary word begins with stops the search (ausente set, false) unless ausenteVacia,
// when it counts as a word found in no paragraph (a text of a library that lacks one word
// of an "O"). A damaged postings block stops it with error set (false).
bool BuscarConsulta(DiccionarioPalabras& diccionario, const Consulta& consulta,
                    ResultadoConsulta& resultado, bool ausenteVacia = false,
                    const LectorParrafo& leer = {});

}  // namespace morva
