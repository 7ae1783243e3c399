#include "platform/MediaFailureText.h"

#include "core/SoundPath.h"
#include "files/MediaFailure.h"
#include "platform/FileErrorText.h"

#include <QCoreApplication>
#include <QString>

using sorvanto::MediaFailure;

// The texts a traveller reads when a recording will not play. Each says what is wrong in plain words
// and what helps, and ends with its language's own full stop; the file's path follows on a line of its
// own. Where the path is an item's recording beside the program, the item is named by its number.
// (At global scope: the class name is the translation context, and lupdate must see the same one.)
class MediaFailureText {
    Q_DECLARE_TR_FUNCTIONS(MediaFailureText)
public:
    static QString describe(const MediaFailure& failure);
    static QString noSoundOutput();

private:
    static QString sentences(const MediaFailure& failure, int item);
    static QString mebibytes(std::uintmax_t bytes) { return QString::number(bytes >> 20); }
};

QString MediaFailureText::sentences(const MediaFailure& f, int item)
{
    using Code = MediaFailure::Code;
    switch (f.code) {
    case Code::FolderMissing:
        if (item > 0)
            return tr("There is no recording for item %1: the Sound folder beside Sorvanto is missing. "
                      "Reinstall Sorvanto to bring back its recordings.")
                .arg(item);
        return tr("This recording cannot be played: the folder it should be in is missing. Check the "
                  "folder, or reinstall Sorvanto.");
    case Code::FileMissing:
        if (item > 0)
            return tr("The recording for item %1 is missing from the Sound folder. Reinstall Sorvanto, or "
                      "put an MP3 recording named %2 into that folder.")
                .arg(QString::number(item), QStringLiteral("%1.mp3").arg(item));
        return tr("This recording is missing. Put the MP3 file back, or reinstall Sorvanto.");
    case Code::IsFolder:
        return tr("There is a folder where this recording should be. Replace the folder with the MP3 "
                  "recording, or reinstall Sorvanto.");
    case Code::NotRegularFile:
        return tr("This is not an ordinary file, so it cannot be a recording. Replace it with the MP3 "
                  "recording, or reinstall Sorvanto.");
    case Code::NoPermission:
        return tr("Sorvanto is not allowed to read this recording. Allow your user account to read the "
                  "file, or reinstall Sorvanto.");
    case Code::LinkLoop:
        return tr("This recording is a link that leads round in a circle and never reaches a file. "
                  "Replace it with the MP3 recording.");
    case Code::ReadError:
        return tr("This recording could not be read (system error %1). Check the disk, or reinstall "
                  "Sorvanto.")
            .arg(f.systemError);
    case Code::TooLarge:
        if (f.bytes > f.maxBytes)
            return tr("This file is too large to be a phrase recording: it has %1 MiB, and Sorvanto plays "
                      "files of at most %2 MiB. Replace it with the recording of the phrase.")
                .arg(mebibytes(f.bytes), mebibytes(f.maxBytes));
        return tr("This file is too large to be a phrase recording: it has more than %1 MiB, the most "
                  "Sorvanto plays. Replace it with the recording of the phrase.")
            .arg(mebibytes(f.maxBytes));
    case Code::Empty:
        return tr("This recording is an empty file. Replace it with the MP3 recording, or reinstall "
                  "Sorvanto.");
    case Code::OtherFormat:
        // A sentence for each: the English article depends on how the format's name is said.
        if (f.format == "WAV")
            return tr("This file is a WAV recording, not an MP3 recording. Convert it to MP3, or replace it "
                      "with the MP3 recording.");
        if (f.format == "Ogg")
            return tr("This file is an Ogg recording, not an MP3 recording. Convert it to MP3, or replace "
                      "it with the MP3 recording.");
        if (f.format == "FLAC")
            return tr("This file is a FLAC recording, not an MP3 recording. Convert it to MP3, or replace "
                      "it with the MP3 recording.");
        break;
    case Code::NoMpegAudio:
        return tr("This file holds no MP3 audio. Replace it with the MP3 recording, or reinstall Sorvanto.");
    case Code::OtherLayer:
        //: MP%1 names an older kind of MPEG audio: MP1 or MP2.
        return tr("This file holds MP%1 audio, not MP3. Convert it to MP3, or replace it with the MP3 "
                  "recording.")
            .arg(f.layer);
    case Code::NoBitrate:
    case Code::Damaged:
        return tr("This file is damaged or is not an MP3 recording. Replace it with the MP3 recording, or "
                  "reinstall Sorvanto.");
    case Code::UnsupportedFormat:
        return tr("This MP3 recording uses a sound format Sorvanto cannot play. Encode it again as an "
                  "ordinary mono or stereo MP3.");
    case Code::FormatChanges:
        return tr("The sound format of this recording changes part way through, so it cannot be played. "
                  "Encode it again as one MP3 recording.");
    case Code::DecoderUnavailable:
        return tr("The MP3 decoder could not start, so no recording can be played. Close some other "
                  "programs and try again.");
    case Code::TooLong:
        return tr("This recording plays for more than %1 minutes, too long to be a phrase. Replace it "
                  "with the recording of the phrase.")
            .arg(f.maxSeconds / 60);
    }
    return tr("This recording cannot be played. Replace it with the MP3 recording, or reinstall Sorvanto.");
}

QString MediaFailureText::describe(const MediaFailure& failure)
{
    const int item = sorvanto::soundNumberInPath(failure.path);
    // Read as UTF-8 for the eye: a byte of the name that is not UTF-8 shows as U+FFFD.
    const QString path = QString::fromStdString(failure.path);
    return fileErrorText(sentences(failure, item), path);
}

QString MediaFailureText::noSoundOutput()
{
    // The recording is fine; the computer has nothing to play it on. Windows and Linux both, so neither
    // a device nor a server is named alone.
    return tr("Sorvanto cannot play any sound: there is no sound device, or the sound service is not "
              "running. Connect speakers or headphones, or start the sound service, then select the "
              "phrase again.");
}

namespace sorvanto {

std::string describeNoSoundOutput()
{
    return MediaFailureText::noSoundOutput().toStdString();
}

std::string describeMediaFailure(const MediaFailure& failure)
{
    return MediaFailureText::describe(failure).toStdString();
}

} // namespace sorvanto
