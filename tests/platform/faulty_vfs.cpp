/*
 * Wraps SQLite's default VFS so that a test can make chosen file calls fail. The FaultyVfs
 * constructor looks up the default layer, fills a table of forwarding functions and registers it;
 * Open then hands SQLite a File whose methods are the wrappers here. A wrapper that can fail asks
 * the active FaultyVfs first and returns an error code without reaching the real file, while the
 * others just forward. The shared state sits in file-level globals, which is why one instance may
 * exist at a time.
 */
#include "faulty_vfs.h"

#include <cstring>

namespace fr::test {

namespace {

// Null while no FaultyVfs exists; the wrappers then forward without counting.
FaultyVfs* g_active = nullptr;
sqlite3_vfs* g_real = nullptr;

// base must stay the first member: SQLite holds a plain sqlite3_file pointer, and the wrappers
// cast it back to File.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  // Kept as a pointer, not copied: SQLite keeps the name given to xOpen valid until xClose. It is
  // null for an unnamed temporary file.
  const char* name;
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

bool Fail(sqlite3_file* f) {
  return g_active != nullptr && g_active->ShouldFail(reinterpret_cast<File*>(f)->name);
}

int Close(sqlite3_file* f) {
  sqlite3_file* real = Real(f);
  return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
  if (Fail(f)) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  if (Fail(f)) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (Fail(f)) return SQLITE_IOERR_TRUNCATE;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (Fail(f)) return SQLITE_IOERR_FSYNC;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (Fail(f)) return SQLITE_IOERR_FSTAT;
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  if (Fail(f)) return SQLITE_IOERR_LOCK;
  return Real(f)->pMethods->xLock(Real(f), level);
}
// Forwarded without asking Fail, so it neither fails nor moves the count that FailAt aims at.
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (Fail(f)) return SQLITE_IOERR_SHMMAP;
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), at, p);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 covers the
// shared-memory calls, which WAL mode uses, and the Fetch and Unfetch pair.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // The real layer's file object lies right behind File in the block SQLite allocated; szOsFile is
  // set large enough for both.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->real->pMethods = nullptr;
  file->name = name;
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
  // layer has a file to close.
  f->pMethods = nullptr;
  if (g_active != nullptr && g_active->ShouldFail(name)) return SQLITE_CANTOPEN;
  const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // Depends on the real file's methods rather than on rc: a failed open that still set them needs
  // its xClose.
  if (file->real->pMethods != nullptr) f->pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  if (g_active != nullptr && g_active->ShouldFail(name)) return SQLITE_IOERR_ACCESS;
  return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return g_real->xDlOpen(g_real, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
  g_real->xDlError(g_real, n, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return g_real->xDlSym(g_real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
  g_real->xDlClose(g_real, handle);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
  return g_real->xRandomness(g_real, n, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return g_real->xSleep(g_real, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
  return g_real->xGetLastError(g_real, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return g_real->xCurrentTimeInt64(g_real, out);
}

sqlite3_vfs g_vfs;

}  // namespace

FaultyVfs::FaultyVfs() {
  g_real = sqlite3_vfs_find(nullptr);
  std::memset(&g_vfs, 0, sizeof g_vfs);
  g_vfs.iVersion = 2;
  // SQLite allocates this many bytes per open file: the wrapper struct plus whatever the real
  // layer asks for.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = NAME;
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 0 keeps the system layer as the default, so just the connections that name this one go
  // through it.
  sqlite3_vfs_register(&g_vfs, 0);
  g_active = this;
}

FaultyVfs::~FaultyVfs() {
  g_active = nullptr;
  sqlite3_vfs_unregister(&g_vfs);
}

void FaultyVfs::FailAt(int64_t n, bool persistent) {
  calls_ = 0;
  failures_ = 0;
  failAt_ = n;
  persistent_ = persistent;
}

bool FaultyVfs::ShouldFail(const char* fileName) {
  // Calls filtered out here do not move the count. A null name cannot match, so unnamed files are
  // passed over whenever a filter is set.
  if (!onlyFiles.empty() &&
      (fileName == nullptr || std::strstr(fileName, onlyFiles.c_str()) == nullptr))
    return false;
  ++calls_;
  // With failAt_ 3, calls 1 and 2 pass and call 3 fails; call 4 fails too only if persistent_ is
  // set. With failAt_ 0 nothing fails but counting goes on, so a test can measure how many calls
  // an operation makes.
  const bool fail = failAt_ != 0 && (calls_ == failAt_ || (persistent_ && calls_ > failAt_));
  if (fail) ++failures_;
  return fail;
}

}  // namespace fr::test
