#pragma once

#include <string>
#include <vector>

#include "document/document_images.h"
#include "document/session.h"
#include "io/document_format.h"

namespace drawlet {

// The path a save writes: every ".txt" removed from the file name part, then ".txt" added.
std::string NormaliseDocumentPath(const std::string& path);

// The file part of a path: the text after the last "/" or "\".
std::string FilePart(const std::string& path);

// Saves the drawing; an empty path asks for one. Returns false when nothing was written.
// The menus (autosave false) report a failure in a message box and keep title and
// DocumentFile; the automatic save is silent and creates its folder.
bool SaveDocument(Session& s, const std::string& path, bool autosave);

// What a load, merge or insert did: whether it read the file, and the image paths its image
// shapes name that gave no image, each once and as written in the file, with the reason.
struct LoadOutcome {
  bool Read = false;
  std::vector<UnreadImage> UnreadImages;
};

// The most image paths the message about unread images lists; it counts the rest.
inline constexpr size_t MaxListedImages = 10;

// Loads, merges or inserts a document; an empty path asks for one. A file that is no
// regular file, is damaged or does not fit in memory leaves the drawing as it was and is
// reported in a message box. Only a load names the window and DocumentFile after the file;
// a merge or an insert keeps them. A relative image path missing from the current folder is
// read from the document's folder. The images that cannot be read are left to the caller; with
// ImageUse::CheckOnly no image is decoded and every image shape is left without its image.
LoadOutcome ReadDocumentFile(Session& s, LoadMode mode, const std::string& path, bool redraw,
                             ImageUse use = ImageUse::Draw);

// One image a read could not load, as the messages name it: the path, then why when known.
std::string UnreadImageText(const UnreadImage& image);

// The text of the message that names the images a read could not load.
std::string UnreadImagesText(const std::vector<UnreadImage>& images);

// Shows one message box naming the images a read could not load; nothing when there are none.
void ReportUnreadImages(Session& s, const std::vector<UnreadImage>& images);

// ReadDocumentFile, then the message about its unread images. Returns whether the file was read.
bool LoadDocument(Session& s, LoadMode mode, const std::string& path, bool redraw);

// The names of the "*.txt" files in "data/shapes/", for the shape file combo.
std::vector<std::string> ListShapeFiles(Session& s);

}  // namespace drawlet
