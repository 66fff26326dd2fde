#pragma once

// While an operation runs in its transaction (Transaction::run) the program's thread waits for
// the server, also for rows another workstation holds: the mouse shows the busy cursor meanwhile.
namespace BusyCursor {

void installForOperations();

} // namespace BusyCursor
