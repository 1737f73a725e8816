#pragma once
// In the browser the data folder lives in IndexedDB: the page mounts it (IDBFS) over the home
// folder and loads it before main() runs, files are written in memory as on any disk, and each
// flush of a folder asks for the memory copy to be written back to the database.
namespace engine::web {

/// Starts writing the files back to IndexedDB, or, while a write is under way, one more after it.
void PersistFiles();

}  // namespace engine::web
