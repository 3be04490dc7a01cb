#pragma once

/// Keeps the process as small as what it has in use. The C library would hold on to each scene's freed pictures.
namespace engine::Memory {

/// For a host that owns its process to call once, early: large blocks go back to the system as soon as they are freed.
void configureAllocator();

/// Hands free pages of the heap back. Takes a millisecond or two, so it is for after a purge or a load.
void trim();

}  // namespace engine::Memory
