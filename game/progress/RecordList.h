// The saved lists: shared list objects of shared records, so that every Part holding the list (or a
// record from it) sees and makes the same changes, and the next save writes them all.
#pragma once

#include <memory>
#include <vector>

namespace game {

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

// A list object that may be absent (null), as a list member of a saved record may be.
template <class T>
using RecordListRef = std::shared_ptr<RecordList<T>>;

template <class T>
RecordListRef<T> MakeRecordList() {
    return std::make_shared<RecordList<T>>();
}

}  // namespace game
