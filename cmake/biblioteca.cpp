// libmorva.so.1 is made of the archives of its parts (cmake/biblioteca.cmake); a CMake library
// needs one source of its own, and this is it.
