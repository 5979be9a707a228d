#pragma once
// Table tests of strict readers: each row edits one place of a good text, and
// the reader must refuse the result with a message naming what is wrong.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace testing_support {

struct BadEdit {
  const char* from;  // text in the good file
  const char* to;    // what it becomes
  const char* says;  // part of the refusal
};

// `parse(text)` must throw `Error` for every edit.
template <class Error, class Parse>
void ExpectEveryEditRefused(const std::string& good, std::initializer_list<BadEdit> edits, Parse parse) {
  for (const BadEdit& b : edits) {
    SCOPED_TRACE(b.to);
    std::string text = good;
    const size_t at = text.find(b.from);
    ASSERT_NE(at, std::string::npos) << b.from;
    text.replace(at, std::string(b.from).size(), b.to);
    try {
      parse(text);
      ADD_FAILURE() << "accepted " << b.to;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace testing_support
