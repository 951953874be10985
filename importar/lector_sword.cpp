#include "importar/lector_sword.hpp"

#include <localemgr.h>
#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <swoptfilter.h>
#include <utilxml.h>
#include <versekey.h>

#include <cstring>
#include <memory>

#include "importar/anadidas.hpp"

namespace morva::importar {
namespace {

// Some modules pack several Strong's numbers into one lemma value with only the first one
// prefixed ("strong:G2424 G5547"); the library's Strong's filter then removes the first and
// leaves the rest, which its plain-text rendering prints as " <G5547>". This filter runs
// after the library's option filters and before its rendering, and removes from each word
// element the annotations that the plain-text rendering would print beside the word.
class QuitarAnotacionesPalabra : public sword::SWOptionFilter {
  public:
    char processText(sword::SWBuf& text, const sword::SWKey*, const sword::SWModule*) override {
        if (!std::strstr(text.c_str(), "<w")) return 0;
        sword::SWBuf salida;
        const char* p = text.c_str();
        while (*p) {
            const char* fin = (*p == '<') ? std::strchr(p, '>') : nullptr;
            if (!fin) {
                salida.append(*p++);
                continue;
            }
            sword::SWBuf etiqueta;
            etiqueta.append(p, fin - p + 1);
            if (p[1] == 'w' && (p[2] == ' ' || p[2] == '/' || p[2] == '>')) {
                sword::XMLTag palabra(etiqueta.c_str());
                for (const char* atributo : {"lemma", "morph", "xlit", "gloss"}) {
                    if (palabra.getAttribute(atributo)) palabra.setAttribute(atributo, nullptr);
                }
                salida.append(palabra.toString());
            } else {
                salida.append(etiqueta);
            }
            p = fin + 1;
        }
        text = salida;
        return 0;
    }
};

// Puts a blank between the words the translators added (<transChange>) and the words they
// were written against without one; see SepararAnadidas.
class SepararPalabrasAnadidas : public sword::SWOptionFilter {
  public:
    void PonerEspanol(bool espanol) { espanol_ = espanol; }

    char processText(sword::SWBuf& text, const sword::SWKey*, const sword::SWModule*) override {
        if (!std::strstr(text.c_str(), "<transChange")) return 0;
        text = SepararAnadidas(text.c_str(), espanol_).c_str();
        return 0;
    }

  private:
    bool espanol_ = false;
};

// Every option of the library off, so the text comes without notes, cross references,
// headings or word annotations; variants take the primary reading.
void ApagarOpciones(sword::SWMgr& gestor) {
    for (const sword::SWBuf& opcion : gestor.getGlobalOptions()) {
        const sword::StringList valores = gestor.getGlobalOptionValues(opcion.c_str());
        for (const char* preferido : {"Off", "Primary Reading"}) {
            bool hay = false;
            for (const sword::SWBuf& valor : valores) hay = hay || valor == preferido;
            if (hay) {
                gestor.setGlobalOption(opcion.c_str(), preferido);
                break;
            }
        }
    }
}

bool EsEspanol(const std::string& idioma) {
    return idioma == "es" || idioma.rfind("es-", 0) == 0 || idioma.rfind("es_", 0) == 0;
}

// The library's locale for a language code, trying "es-ES" and then "es".
std::string LocaleDelIdioma(const std::string& idioma) {
    sword::LocaleMgr* locales = sword::LocaleMgr::getSystemLocaleMgr();
    if (idioma.empty() || !locales) return {};
    if (locales->getLocale(idioma.c_str())) return idioma;
    const std::string base = idioma.substr(0, idioma.find_first_of("-_"));
    if (locales->getLocale(base.c_str())) return base;
    return {};
}

bool Vacio(const char* texto) {
    for (; *texto; ++texto) {
        if (!std::strchr(" \t\r\n", *texto)) return false;
    }
    return true;
}

}  // namespace

std::string TituloCapitulo(const std::string& idioma, int numero) {
    return (EsEspanol(idioma) ? "Capítulo " : "Chapter ") + std::to_string(numero);
}

std::vector<std::string> ModulosBiblicos() {
    sword::SWMgr gestor;
    std::vector<std::string> nombres;
    for (const auto& [nombre, modulo] : gestor.getModules()) {
        if (std::strcmp(modulo->getType(), sword::SWMgr::MODTYPE_BIBLES) == 0) {
            nombres.emplace_back(nombre.c_str());
        }
    }
    return nombres;
}

ModuloLeido LeerModulo(const std::string& nombre, Testamento testamento,
                       const ProgresoLectura& progreso) {
    ModuloLeido leido;
    // Declared before the manager, so they outlive the module that holds pointers to them.
    QuitarAnotacionesPalabra anotaciones;
    SepararPalabrasAnadidas anadidas;
    sword::SWMgr gestor(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    ApagarOpciones(gestor);
    sword::SWModule* modulo = gestor.getModule(nombre.c_str());
    if (!modulo) {
        leido.desconocido = true;
        leido.error = "El módulo «" + nombre + "» no está instalado.";
        return leido;
    }
    std::unique_ptr<sword::SWKey> clave(modulo->createKey());
    auto* versiculo = dynamic_cast<sword::VerseKey*>(clave.get());
    if (std::strcmp(modulo->getType(), sword::SWMgr::MODTYPE_BIBLES) != 0 || !versiculo) {
        leido.error =
            "El módulo «" + nombre + "» no es una Biblia (es de tipo «" + modulo->getType() + "»).";
        return leido;
    }
    leido.descripcion = modulo->getDescription() ? modulo->getDescription() : "";
    leido.idioma = modulo->getLanguage() ? modulo->getLanguage() : "";
    anadidas.PonerEspanol(EsEspanol(leido.idioma));
    modulo->addOptionFilter(&anotaciones);
    modulo->addOptionFilter(&anadidas);
    const std::string locale = LocaleDelIdioma(leido.idioma);
    if (!locale.empty()) versiculo->setLocale(locale.c_str());
    versiculo->setIntros(false);

    const int primero = testamento == Testamento::Nuevo ? 2 : 1;
    const int ultimo = testamento == Testamento::Antiguo ? 1 : 2;
    int libros = 0;
    for (int t = primero; t <= ultimo; ++t) {
        versiculo->setTestament(static_cast<char>(t));
        libros += versiculo->getBookMax();
    }

    int libroLeido = 0;
    for (int t = primero; t <= ultimo; ++t) {
        versiculo->setTestament(static_cast<char>(t));
        const int librosTestamento = versiculo->getBookMax();
        for (int b = 1; b <= librosTestamento; ++b) {
            versiculo->setTestament(static_cast<char>(t));
            versiculo->setBook(static_cast<char>(b));
            Libro libro;
            libro.nombre = versiculo->getBookName();
            if (progreso) progreso(++libroLeido, libros, libro.nombre);
            const int capitulos = versiculo->getChapterMax();
            for (int c = 1; c <= capitulos; ++c) {
                versiculo->setChapter(c);
                Capitulo capitulo;
                capitulo.titulo = TituloCapitulo(leido.idioma, c);
                const int versiculos = versiculo->getVerseMax();
                for (int v = 1; v <= versiculos; ++v) {
                    versiculo->setVerse(v);
                    modulo->setKey(*versiculo);
                    const sword::SWBuf texto =
                        modulo->hasEntry(versiculo) ? modulo->renderText() : sword::SWBuf();
                    if (Vacio(texto.c_str())) {
                        ++leido.versiculosVacios;
                        continue;
                    }
                    capitulo.versiculos.push_back({v, texto.c_str()});
                }
                if (!capitulo.versiculos.empty()) libro.capitulos.push_back(std::move(capitulo));
            }
            if (!libro.capitulos.empty()) leido.texto.libros.push_back(std::move(libro));
        }
    }
    leido.correcto = true;
    return leido;
}

}  // namespace morva::importar
