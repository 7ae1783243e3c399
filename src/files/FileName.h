#pragma once

#include <QString>

#include <string>

// File names as the program holds them (QString) and as the system takes them: the bytes open() gets
// on Linux, UTF-8 elsewhere. The conversion loses nothing, even for a folder whose name is not UTF-8:
// such bytes travel through the program's texts as U+DC80..U+DCFF (core/FileNameEncoding.h). Every path
// that reaches the file system goes through these two; QFile::encodeName and decodeName would turn such
// bytes into U+FFFD and so into another name.
QString fileNameFromSystem(const std::string& bytes);
std::string systemFileName(const QString& name);
