#!/usr/bin/env bash
# Crash test of every writer of the programs, in the way SQLite tests its own writes: each
# writer runs once under strace to count its write calls, then once more per call, killed
# (SIGKILL) on entering that call. After every kill what it was writing must be whole:
#
#   indexar     morva-indexar --temas on a text with topic lines: the set opens and answers
#               (every paragraph with its titles, the words searched, the topic file) as
#               after a complete run, or the viewer refuses it with its message
#   guardar     the viewer's save of an edited text: the source text is the old one or the
#               new one, byte for byte
#   reindexar   the viewer's indexing again of an edited text: the set is the old one byte
#               for byte, or answers as a complete run on the new text, or is refused
#   ajustes     "Morvalet.ini": the old file or the new one
#   lectura     "Lectura.ini": the old file or the new one
#
#   bash tests/choques/prueba_choques.sh BIN_DIR [ESCRITOR...]
#
# BIN_DIR holds the programs, the templates and escritor_choques. Prints the kill points
# tried per writer and every failure; ends with 1 when any kill left a broken file.
set -uo pipefail
BIN=$(cd "$1" && pwd)
shift
ESCRITORES=("$@")
[ ${#ESCRITORES[@]} -eq 0 ] && ESCRITORES=(indexar guardar reindexar ajustes lectura)
ESC="$BIN/escritor_choques"
FUENTES=$(cd "$(dirname "$0")/../.." && pwd)
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Every call that changes a file or its name.
LLAMADAS=(write pwrite64 writev pwritev pwritev2 rename renameat renameat2 fsync fdatasync
          ftruncate truncate unlink unlinkat)

TRABAJO=$(mktemp -d)
trap 'rm -rf "$TRABAJO"' EXIT
FALLOS=0

# Calls of each kind made by a whole run of the command: "llamada cuenta" lines.
contar() {
    local registro="$TRABAJO/registro"
    strace -f -qq -o "$registro" -e trace="$(IFS=,; echo "${LLAMADAS[*]}")" "$@" >/dev/null 2>&1
    for l in "${LLAMADAS[@]}"; do
        local n
        n=$(grep -cE "^[0-9]+ +$l\(" "$registro")
        [ "$n" -gt 0 ] && echo "$l $n"
    done
}

# The command killed on entering call number n of that kind.
matar() {
    local llamada=$1 n=$2
    shift 2
    # strace ends by the same signal as its child: in a shell of its own, so that the kill
    # is not reported here.
    (strace -f -qq -o /dev/null -e trace="$llamada" -e inject="$llamada:signal=KILL:when=$n" \
        "$@" >/dev/null 2>&1; true) 2>/dev/null
}

fallo() {
    echo "FALLO [$1]: $2"
    FALLOS=$((FALLOS + 1))
}

# Runs the writer under every kill point: preparar puts the files in place, escribir is the
# writer's command line, comprobar checks what was left (and returns non-zero on a broken
# state). Prints the count.
recorrer() {
    local nombre=$1 preparar=$2 comprobar=$3
    shift 3
    local puntos=0
    $preparar
    local cuentas
    cuentas=$(contar "$@")
    while read -r llamada total; do
        [ -z "$llamada" ] && continue
        for ((n = 1; n <= total; n++)); do
            $preparar
            matar "$llamada" "$n" "$@"
            puntos=$((puntos + 1))
            local motivo
            if ! motivo=$($comprobar 2>&1); then
                fallo "$nombre" "muerto en $llamada nº $n: $motivo"
            fi
        done
    done <<<"$cuentas"
    echo "$nombre: $puntos puntos de parada ($(echo "$cuentas" | tr '\n' ' '))"
}

# ---------------------------------------------------------------- indexed sets

# The viewer's view of a set: its paragraphs, the answers of the word search and the
# topic file's rows; "RECHAZADO" and the message when the viewer refuses it.
respuestas() {
    respuestas_de "$1" | sed "s|$1|BASE|g"
}
respuestas_de() {
    local base=$1
    "$ESC" abrir "$base.mvi" 2>/dev/null
    [ $? = 3 ] && return 0
    for p in tierra riego agua; do
        "$BIN/morva-buscar" --contexto "$base.mvi" "$p" 2>&1
    done
    if [ -f "$base.mdb" ]; then
        python3 - "$base.mdb" <<'EOF' 2>&1
import sqlite3, sys
c = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
for fila in c.iterdump():
    print(fila)
EOF
    fi
}

preparar_indexar() {
    rm -rf "$TRABAJO/ix" && mkdir -p "$TRABAJO/ix"
    cp "$FUENTES/Textos/Huerta.txt" "$TRABAJO/ix/huerta.txt"
}
comprobar_indexar() {
    cmp -s "$FUENTES/Textos/Huerta.txt" "$TRABAJO/ix/huerta.txt" ||
        { echo "el texto ha cambiado"; return 1; }
    local r
    r=$(respuestas "$TRABAJO/ix/huerta")
    if [ "$(head -1 <<<"$r")" = RECHAZADO ]; then return 0; fi
    [ "$r" = "$REF_INDEXAR" ] && return 0
    diff <(echo "$REF_INDEXAR") <(echo "$r") | head -5
    return 1
}

# A set indexed from the text before its edit, and the edited text.
preparar_reindexar() {
    rm -rf "$TRABAJO/rx" && cp -a "$TRABAJO/rx-viejo" "$TRABAJO/rx"
    cp "$TRABAJO/nuevo.txt" "$TRABAJO/rx/huerta.txt"
}
comprobar_reindexar() {
    cmp -s "$TRABAJO/nuevo.txt" "$TRABAJO/rx/huerta.txt" ||
        { echo "el texto ha cambiado"; return 1; }
    local igual=1
    for e in mvi cap in1 in2 mdb; do
        cmp -s "$TRABAJO/rx-viejo/huerta.$e" "$TRABAJO/rx/huerta.$e" || igual=0
    done
    [ $igual = 1 ] && return 0
    local r
    r=$(respuestas "$TRABAJO/rx/huerta")
    if [ "$(head -1 <<<"$r")" = RECHAZADO ]; then return 0; fi
    [ "$r" = "$REF_REINDEXAR" ] && return 0
    echo "ni el conjunto viejo ni el nuevo:"
    diff <(echo "$REF_REINDEXAR") <(echo "$r") | head -5
    return 1
}

# ---------------------------------------------------------------- single files

# Either of two files, byte for byte.
uno_de() {
    local archivo=$1 viejo=$2 nuevo=$3
    cmp -s "$archivo" "$viejo" && return 0
    cmp -s "$archivo" "$nuevo" && return 0
    echo "$archivo no es ni el viejo ni el nuevo ($(stat -c %s "$archivo" 2>/dev/null || echo no existe) bytes)"
    return 1
}

preparar_guardar() {
    rm -rf "$TRABAJO/g" && mkdir -p "$TRABAJO/g"
    cp "$FUENTES/Textos/Huerta.txt" "$TRABAJO/g/huerta.txt"
}
comprobar_guardar() { uno_de "$TRABAJO/g/huerta.txt" "$FUENTES/Textos/Huerta.txt" "$TRABAJO/nuevo.txt"; }

preparar_ajustes() {
    rm -rf "$TRABAJO/a" && mkdir -p "$TRABAJO/a"
    cp "$TRABAJO/ajustes-viejo.ini" "$TRABAJO/a/Morvalet.ini"
}
comprobar_ajustes() { uno_de "$TRABAJO/a/Morvalet.ini" "$TRABAJO/ajustes-viejo.ini" "$TRABAJO/ajustes-nuevo.ini"; }

preparar_lectura() {
    rm -rf "$TRABAJO/l" && mkdir -p "$TRABAJO/l/Morvalet"
    cp "$TRABAJO/lectura-viejo.ini" "$TRABAJO/l/Morvalet/Lectura.ini"
}
comprobar_lectura() {
    uno_de "$TRABAJO/l/Morvalet/Lectura.ini" "$TRABAJO/lectura-viejo.ini" "$TRABAJO/lectura-nuevo.ini"
}

# ---------------------------------------------------------------- references

# The edited text: a paragraph less, one word changed, one paragraph more.
python3 - "$FUENTES/Textos/Huerta.txt" "$TRABAJO/nuevo.txt" <<'EOF'
import sys
t = open(sys.argv[1], "rb").read()
t = t.replace(b"tierra", b"tierras", 3)
i = t.index(b"#P ", 200)
j = t.index(b"#P ", i + 3)
t = t[:i] + t[j:] + b"#P Nuevo\r\n\\HUERTA\r\nUn riego nuevo de agua y tierra.\r\n"
open(sys.argv[2], "wb").write(t)
EOF

for escritor in "${ESCRITORES[@]}"; do
    case $escritor in
    indexar)
        preparar_indexar
        "$BIN/morva-indexar" --temas --titulo Huerta "$TRABAJO/ix/huerta.txt" >/dev/null 2>&1 ||
            { fallo indexar "la indexación completa no funciona"; continue; }
        REF_INDEXAR=$(respuestas "$TRABAJO/ix/huerta")
        recorrer indexar preparar_indexar comprobar_indexar \
            "$BIN/morva-indexar" --temas --titulo Huerta "$TRABAJO/ix/huerta.txt"
        ;;
    guardar)
        recorrer guardar preparar_guardar comprobar_guardar \
            "$ESC" guardar "$TRABAJO/g/huerta.txt" "$TRABAJO/nuevo.txt"
        ;;
    reindexar)
        rm -rf "$TRABAJO/rx-viejo" && mkdir -p "$TRABAJO/rx-viejo"
        cp "$FUENTES/Textos/Huerta.txt" "$TRABAJO/rx-viejo/huerta.txt"
        "$BIN/morva-indexar" --temas --titulo Huerta "$TRABAJO/rx-viejo/huerta.txt" >/dev/null 2>&1
        # The reference: the edited text indexed from scratch.
        rm -rf "$TRABAJO/rx-ref" && mkdir -p "$TRABAJO/rx-ref"
        cp "$TRABAJO/nuevo.txt" "$TRABAJO/rx-ref/huerta.txt"
        "$BIN/morva-indexar" --temas --titulo Huerta "$TRABAJO/rx-ref/huerta.txt" >/dev/null 2>&1
        REF_REINDEXAR=$(respuestas "$TRABAJO/rx-ref/huerta")
        preparar_reindexar
        "$ESC" reindexar "$TRABAJO/rx/huerta" "$BIN/" >/dev/null ||
            { fallo reindexar "el indexado completo no funciona"; continue; }
        r=$(respuestas "$TRABAJO/rx/huerta")
        [ "$r" = "$REF_REINDEXAR" ] || fallo reindexar "un indexado completo no da lo mismo que morva-indexar"
        recorrer reindexar preparar_reindexar comprobar_reindexar \
            "$ESC" reindexar "$TRABAJO/rx/huerta" "$BIN/"
        ;;
    ajustes)
        printf '/textos/viejos/\r\n0\r\n1\r\n2\r\n3000\r\n4000\r\n0\r\n0\r\n0\r\n2000\r\n3000\r\nDejaVu Sans\r\n12\r\n0\r\n16777215\r\n' \
            >"$TRABAJO/ajustes-viejo.ini"
        "$ESC" ajustes "$TRABAJO/ajustes-nuevo.ini"
        recorrer ajustes preparar_ajustes comprobar_ajustes "$ESC" ajustes "$TRABAJO/a/Morvalet.ini"
        ;;
    lectura)
        printf '[General]\nLlenarVentana=true\n\n[Lugares]\n1\\Parrafo=7\n1\\Texto=/textos/viejo1\n2\\Parrafo=9\n2\\Texto=/textos/viejo2\nsize=2\n' \
            >"$TRABAJO/lectura-viejo.ini"
        preparar_lectura
        export XDG_CONFIG_HOME="$TRABAJO/l"
        "$ESC" lectura
        cp "$TRABAJO/l/Morvalet/Lectura.ini" "$TRABAJO/lectura-nuevo.ini"
        recorrer lectura preparar_lectura comprobar_lectura "$ESC" lectura
        unset XDG_CONFIG_HOME
        ;;
    *)
        echo "escritor desconocido: $escritor"
        exit 2
        ;;
    esac
done

[ "$FALLOS" -eq 0 ] || { echo "$FALLOS fallos"; exit 1; }
echo "sin fallos"
