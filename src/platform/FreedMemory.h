#pragma once

namespace sorvanto {

// Asks the C library to hand large freed blocks back to the system at once, for the program's life.
// Called before the application object is made.
//
// glibc serves a large block with a mapping of its own and unmaps it when it is freed, but the first
// time such a block is freed it raises the size it counts as large to that block's, and lets each
// thread's heap keep twice as much free memory at its top. A long recording decoded and stretched on
// the worker thread frees large buffers, so after one slow replay of such a recording they stayed
// resident, free but held, for the rest of the session (bench/README.md, "Memory over a session"), and
// malloc_trim() gave back little of it. With both bounds fixed at a megabyte or two the buffers go back when
// freed, while a phrase's clip, smaller than that, is served from the heap as before.
void giveFreedMemoryBack();

} // namespace sorvanto
