// The lines of a memo over its GTK text buffer.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

// The buffer holds the lines joined by line feeds; as a whole text every line, the last
// included, ends with one. Lines added, and lines deleted from the buffer's older part,
// are held back and applied to the buffer in one edit at the memo's next screen update,
// so that a fast stream of lines costs one buffer edit a frame. Everything read through
// this class sees them at once.
class TMemoLines {
 public:
  // `scheduleUpdate` asks the memo for a screen update that will call Flush.
  TMemoLines(GtkTextBuffer* buffer, std::function<void()> scheduleUpdate)
      : buffer_(buffer), scheduleUpdate_(std::move(scheduleUpdate)) {
    g_object_ref(buffer_);  // the lines outlive the view if GTK destroys it first
  }
  ~TMemoLines() { g_object_unref(buffer_); }
  TMemoLines(const TMemoLines&) = delete;
  TMemoLines& operator=(const TMemoLines&) = delete;

  GtkTextBuffer* Buffer() const { return buffer_; }

  int Count() const { return BufferLines() - deletedLines_ + addedLines_; }
  std::string operator[](int index) const;
  void Add(const std::string& line);
  // Removes `count` lines from `index` on.
  void Delete(int index, int count = 1);
  void Clear();
  void Assign(const std::vector<std::string>& lines);

  std::string Text() const;
  // The length of Text() in characters, found without building it.
  int TextLength() const;

  // Applies what is held back to the buffer.
  void Flush() const;
  bool HasHeldBack() const { return addedLines_ > 0 || deletedLines_ > 0; }

 private:
  void AddBufferLine(const std::string& line);
  int BufferLines() const;
  int CharactersBefore(int bufferLine) const;

  GtkTextBuffer* buffer_;
  std::function<void()> scheduleUpdate_;
  // Held back: text to append (with its leading line feed), and one range of buffer lines
  // to delete.
  mutable std::string added_;
  mutable int addedLines_ = 0;
  mutable int addedCharacters_ = 0;
  mutable int deletedFrom_ = 0;
  mutable int deletedLines_ = 0;
  mutable int deletedCharacters_ = 0;
};

}  // namespace toolkit
