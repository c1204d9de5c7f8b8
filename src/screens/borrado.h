#pragma once

#include <iosfwd>

namespace quenbrill {

class Shell;

// Erases all progress: every other file of the documents folder goes (folders and what links
// point to stay untouched), the progress and the balance take their first-run values whatever
// could not be removed, and are saved anew, and the preferences are written over their file; the
// adverts flag is kept. Each removal writes a line to `consola`. When the erased records cannot be
// written nothing is erased and false is returned.
bool borrarTodoElProgreso(Shell& shell, std::ostream& consola);

} // namespace quenbrill
