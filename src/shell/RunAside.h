#pragma once
// Work for the other core: a large folder's file sizes, a search index made while the folder
// is read.
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace zd {

// Starts `work` on a thread of its own. The future is empty when no thread can be had: the
// caller then does the work itself.
template <typename Work>
std::future<std::invoke_result_t<Work>> RunAside(Work&& work) {
  try {
    return std::async(std::launch::async, std::forward<Work>(work));
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace zd
