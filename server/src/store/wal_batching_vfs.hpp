#pragma once
// The store's files through a thin layer over the system's own SQLite VFS that gathers a
// commit's writes to the write-ahead log into one system call. SQLite writes each frame of the
// log as two calls (its 24-byte header, then the page), some ten a commit; on a virtual machine
// each call costs more than the copy it makes. Nothing else changes: the main file, the shared
// index and every other call go straight through.
//
// The gathered bytes reach the file before the commit can be seen: once the page of a frame
// whose header marks a commit is in (the writer's own call, which reports a failure as its
// own), and before anything else is asked of the log or of the shared index (a read, its size,
// a truncation, a sync, a lock or a barrier). A commit that is not yet in the file is one
// no other connection knows of and that recovery would drop, as with a crash before its write.
namespace vostrel::server {

// The VFS's name for sqlite3_open_v2, registered (not as the default) on the first call.
const char* walBatchingVfs();

}  // namespace vostrel::server
