#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tarvelo::fuzz {

// Each entry feeds one input to one of the app's file readers the way the app
// does, then checks what must hold of the answer whatever the bytes were. A
// broken promise aborts, so libFuzzer and the corpus replay both see it. The
// book's entry lays pages out too, which needs a QGuiApplication.
void storeFile(const QByteArray &bytes);
void listFile(const QByteArray &bytes);
void book(const QByteArray &bytes);
void binaryBook(const QByteArray &bytes);
void binaryCaptions(const QByteArray &bytes);
void cueTable(const QByteArray &bytes);

struct Target
{
    QString name; // also the corpus folder's name
    void (*entry)(const QByteArray &);
};

const std::vector<Target> &targets();

// Quiets the readers' developer log, which would otherwise print a line for
// most inputs.
void quietLogs();

} // namespace tarvelo::fuzz
