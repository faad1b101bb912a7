/*
 * Keeps the plan a test puts in force in one file-wide pointer. The query functions read that
 * pointer, and Strikes both decides and records each answer, so every matching call moves the
 * plan's counts on.
 */
#include "storage/storage_faults.h"

#include <algorithm>
#include <cctype>

namespace gw {

namespace {

StorageFaultPlan* g_plan = nullptr;

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// Counts the operation against the plan and answers whether it fails.
bool Strikes(StorageOperation operation, std::string_view file) {
  StorageFaultPlan& plan = *g_plan;
  if (plan.operation != operation || (!plan.file.empty() && !SameName(plan.file, file))) {
    return false;
  }
  // Counted before the first-failure check. With firstFailure 2 and failures 1, the first match
  // passes, the second fails, and every later one passes again.
  ++plan.matched;
  if (plan.matched < plan.firstFailure) return false;
  if (plan.failures >= 0 && plan.failed >= plan.failures) return false;
  ++plan.failed;
  return true;
}

}  // namespace

ScopedStorageFault::ScopedStorageFault(StorageFaultPlan& plan) {
  g_plan = &plan;
}

ScopedStorageFault::~ScopedStorageFault() {
  g_plan = nullptr;
}

namespace storage_faults {

bool Active() {
  return g_plan != nullptr;
}

bool Fails(StorageOperation operation, std::string_view file) {
  return g_plan != nullptr && Strikes(operation, file);
}

std::optional<std::size_t> FailingWrite(std::string_view file, std::size_t size) {
  if (g_plan == nullptr || !Strikes(StorageOperation::kWrite, file)) return std::nullopt;
  // Never more than the write asked for: bytesKept 100 on a 40-byte write keeps 40.
  return std::min(size, g_plan->bytesKept);
}

}  // namespace storage_faults

}  // namespace gw
