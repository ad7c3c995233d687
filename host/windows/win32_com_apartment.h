#pragma once

// The main thread's COM apartment, entered before the application object exists and left once the
// message loop has ended.

// Makes the calling thread a single-threaded apartment. The answer is otherwise ignored: a thread
// that already is another kind of apartment stays one.
void EnterComApartment();
// Leaves what EnterComApartment entered: only when it succeeded (also when the thread already was a
// single-threaded apartment), and only once.
void LeaveComApartment();
