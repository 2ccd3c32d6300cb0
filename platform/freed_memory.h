#pragma once
// Long lists are made of many small allocations; after a command freed a great many of them the
// C library keeps the pages, so the process would stay as large as at its peak.

/// Gives the pages of freed memory back to the system.
void ReturnFreedMemory();
