#include "store/wal_batching_vfs.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace vostrel::server {

namespace {

constexpr const char* kName = "vostrel-wal-batching";
// The write-ahead log's frame header (its documented file format): bytes 4 to 7 hold the
// database's size in pages for the frame that commits, and zero for every other frame.
constexpr int kFrameHeaderBytes = 24;
constexpr int kCommitSizeAt = 4;
// Gathered bytes are written before they would pass this: the unix VFS writes less than
// 128 KiB in one call (it masks the length), and a large transaction goes out in pieces.
constexpr std::size_t kMostGathered = std::size_t{64} * 1024;

struct File;

// Ties a connection's main file to its log, so that the main file's shared-index calls can
// write the log's gathered bytes first. SQLite names a connection's log with a text kept beside
// its main file's name, and sqlite3_filename_database gives back that very name.
std::mutex mainsMutex;
std::map<const char*, File*> mainsByName;

struct File {
  sqlite3_file base;  // first: SQLite sees a File as its sqlite3_file
  sqlite3_file* real = nullptr;
  const char* mainName = nullptr;  // for a main file: its key in mainsByName
  File* log = nullptr;             // for a main file: its connection's log, once open
  File* main = nullptr;            // for a log: its connection's main file
  bool gathers = false;            // a log
  sqlite3_int64 gatheredAt = 0;
  std::string gathered;
  bool commitFrameNext = false;
};

sqlite3_vfs* realVfs() { return sqlite3_vfs_find(nullptr); }

File* fileOf(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

// The bytes go either way: a failure is the failure of the writes they gathered, which SQLite
// answers by ending the transaction, never by writing them again later.
int writeGathered(File& f) {
  if (f.gathered.empty()) return SQLITE_OK;
  const int rc = f.real->pMethods->xWrite(f.real, f.gathered.data(),
                                          static_cast<int>(f.gathered.size()), f.gatheredAt);
  f.gathered.clear();
  f.commitFrameNext = false;
  return rc;
}

// The main file's shared-index calls come before and after a commit is shown to others.
int writeLogOf(File& main) { return main.log ? writeGathered(*main.log) : SQLITE_OK; }

bool marksCommit(const void* header) {
  const auto* bytes = static_cast<const unsigned char*>(header);
  for (int i = kCommitSizeAt; i < kCommitSizeAt + 4; ++i) {
    if (bytes[i] != 0) return true;
  }
  return false;
}

int fileClose(sqlite3_file* file) {
  File& f = *fileOf(file);
  int rc = writeGathered(f);
  {
    std::lock_guard lock(mainsMutex);
    if (f.mainName) mainsByName.erase(f.mainName);
    if (f.main) f.main->log = nullptr;
    if (f.log) f.log->main = nullptr;
  }
  const int closed = f.real->pMethods ? f.real->pMethods->xClose(f.real) : SQLITE_OK;
  f.gathered.~basic_string();
  return rc == SQLITE_OK ? closed : rc;
}

int fileRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  File& f = *fileOf(file);
  if (const int rc = writeGathered(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xRead(f.real, out, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  File& f = *fileOf(file);
  if (!f.gathers) return f.real->pMethods->xWrite(f.real, data, amount, offset);
  const auto end = f.gatheredAt + static_cast<sqlite3_int64>(f.gathered.size());
  if (!f.gathered.empty() &&
      (offset != end || f.gathered.size() + static_cast<std::size_t>(amount) > kMostGathered)) {
    if (const int rc = writeGathered(f); rc != SQLITE_OK) return rc;
  }
  if (f.gathered.empty()) f.gatheredAt = offset;
  const bool committing = f.commitFrameNext;
  f.commitFrameNext = amount == kFrameHeaderBytes && marksCommit(data);
  try {
    f.gathered.append(static_cast<const char*>(data), static_cast<std::size_t>(amount));
  } catch (const std::bad_alloc&) {
    return SQLITE_IOERR_NOMEM;
  }
  if (committing) return writeGathered(f);
  return SQLITE_OK;
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
  File& f = *fileOf(file);
  if (const int rc = writeGathered(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xTruncate(f.real, size);
}

int fileSync(sqlite3_file* file, int flags) {
  File& f = *fileOf(file);
  if (const int rc = writeGathered(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xSync(f.real, flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
  File& f = *fileOf(file);
  if (const int rc = writeGathered(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xFileSize(f.real, size);
}

int fileLock(sqlite3_file* file, int level) {
  File& f = *fileOf(file);
  return f.real->pMethods->xLock(f.real, level);
}

int fileUnlock(sqlite3_file* file, int level) {
  File& f = *fileOf(file);
  return f.real->pMethods->xUnlock(f.real, level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out) {
  File& f = *fileOf(file);
  return f.real->pMethods->xCheckReservedLock(f.real, out);
}

int fileControl(sqlite3_file* file, int op, void* arg) {
  File& f = *fileOf(file);
  if (const int rc = writeGathered(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xFileControl(f.real, op, arg);
}

int fileSectorSize(sqlite3_file* file) {
  File& f = *fileOf(file);
  return f.real->pMethods->xSectorSize(f.real);
}

int fileDeviceCharacteristics(sqlite3_file* file) {
  File& f = *fileOf(file);
  return f.real->pMethods->xDeviceCharacteristics(f.real);
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  File& f = *fileOf(file);
  return f.real->pMethods->xShmMap(f.real, region, size, extend, out);
}

int fileShmLock(sqlite3_file* file, int offset, int count, int flags) {
  File& f = *fileOf(file);
  if (const int rc = writeLogOf(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xShmLock(f.real, offset, count, flags);
}

void fileShmBarrier(sqlite3_file* file) {
  File& f = *fileOf(file);
  // A barrier cannot report a failure. The commit's own call has written its frames already,
  // so this finds gathered bytes only if SQLite ever writes its log another way.
  if (f.log) static_cast<void>(writeGathered(*f.log));
  f.real->pMethods->xShmBarrier(f.real);
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
  File& f = *fileOf(file);
  if (const int rc = writeLogOf(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xShmUnmap(f.real, deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  File& f = *fileOf(file);
  if (const int rc = writeGathered(f); rc != SQLITE_OK) return rc;
  return f.real->pMethods->xFetch(f.real, offset, amount, out);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  File& f = *fileOf(file);
  return f.real->pMethods->xUnfetch(f.real, offset, page);
}

// Version 3 of the methods, as the system's unix VFS gives; a method it lacks is never asked
// for, since SQLite reads the version from the real file's methods below.
sqlite3_io_methods methodsOfVersion(int version) {
  sqlite3_io_methods m{};
  m.iVersion = version;
  m.xClose = fileClose;
  m.xRead = fileRead;
  m.xWrite = fileWrite;
  m.xTruncate = fileTruncate;
  m.xSync = fileSync;
  m.xFileSize = fileSize;
  m.xLock = fileLock;
  m.xUnlock = fileUnlock;
  m.xCheckReservedLock = fileCheckReservedLock;
  m.xFileControl = fileControl;
  m.xSectorSize = fileSectorSize;
  m.xDeviceCharacteristics = fileDeviceCharacteristics;
  if (version >= 2) {
    m.xShmMap = fileShmMap;
    m.xShmLock = fileShmLock;
    m.xShmBarrier = fileShmBarrier;
    m.xShmUnmap = fileShmUnmap;
  }
  if (version >= 3) {
    m.xFetch = fileFetch;
    m.xUnfetch = fileUnfetch;
  }
  return m;
}

const sqlite3_io_methods* methodsFor(int version) {
  static const sqlite3_io_methods v1 = methodsOfVersion(1);
  static const sqlite3_io_methods v2 = methodsOfVersion(2);
  static const sqlite3_io_methods v3 = methodsOfVersion(3);
  return version >= 3 ? &v3 : version == 2 ? &v2 : &v1;
}

int vfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
            int* outFlags) {
  File& f = *new (file) File{};
  f.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
  f.real->pMethods = nullptr;
  sqlite3_vfs* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  const int rc = real->xOpen(real, name, f.real, flags, outFlags);
  if (rc != SQLITE_OK || !f.real->pMethods) {
    // SQLite calls xClose only when pMethods is set: leave it unset, and nothing behind.
    if (f.real->pMethods) f.real->pMethods->xClose(f.real);
    f.gathered.~basic_string();
    f.base.pMethods = nullptr;
    return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
  }
  f.base.pMethods = methodsFor(f.real->pMethods->iVersion);
  if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
    std::lock_guard lock(mainsMutex);
    f.mainName = name;
    mainsByName[name] = &f;
  } else if (name && (flags & SQLITE_OPEN_WAL)) {
    f.gathers = true;
    std::lock_guard lock(mainsMutex);
    if (const auto it = mainsByName.find(sqlite3_filename_database(name));
        it != mainsByName.end()) {
      f.main = it->second;
      it->second->log = &f;
    }
  }
  return SQLITE_OK;
}

// Everything but opening a file is the real VFS's own.
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xDelete(real, name, syncDir);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xAccess(real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xFullPathname(real, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xDlOpen(real, name);
}
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  real->xDlError(real, size, out);
}
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xDlSym(real, handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  real->xDlClose(real, handle);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xRandomness(real, size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xSleep(real, microseconds);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xCurrentTime(real, out);
}
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return real->xCurrentTimeInt64(real, out);
}

sqlite3_vfs* makeVfs() {
  sqlite3_vfs* real = realVfs();
  static sqlite3_vfs vfs{};
  // Version 2 at most: the system-call overrides of version 3 stay the real VFS's.
  vfs.iVersion = real->iVersion < 2 ? real->iVersion : 2;
  vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = kName;
  vfs.pAppData = real;
  vfs.xOpen = vfsOpen;
  vfs.xDelete = vfsDelete;
  vfs.xAccess = vfsAccess;
  vfs.xFullPathname = vfsFullPathname;
  vfs.xDlOpen = vfsDlOpen;
  vfs.xDlError = vfsDlError;
  vfs.xDlSym = vfsDlSym;
  vfs.xDlClose = vfsDlClose;
  vfs.xRandomness = vfsRandomness;
  vfs.xSleep = vfsSleep;
  vfs.xCurrentTime = vfsCurrentTime;
  vfs.xGetLastError = vfsGetLastError;
  if (vfs.iVersion >= 2) vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
  return &vfs;
}

}  // namespace

const char* walBatchingVfs() {
  static const bool registered = [] {
    sqlite3_initialize();
    return sqlite3_vfs_register(makeVfs(), 0) == SQLITE_OK;
  }();
  return registered ? kName : nullptr;
}

}  // namespace vostrel::server
