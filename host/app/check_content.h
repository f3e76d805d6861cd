#pragma once
namespace host {
// Loads every scene of every game into a fresh World each and reports every fault; exit status
// 0 when there is none.
int checkContentCommand();
} // namespace host
