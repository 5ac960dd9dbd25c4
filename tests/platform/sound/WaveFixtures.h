#pragma once

#include <QByteArray>
#include <QtEndian>

// Wave files built up piece by piece, as a test needs them.
namespace wavefixtures {

inline QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A chunk: its id, its length and its body, padded to an even length.
inline QByteArray chunk(const char* id, const QByteArray& body)
{
    return QByteArray(id, 4) + le32(quint32(body.size())) + body + QByteArray(body.size() % 2, '\0');
}

// A chunk whose length says more or less than it holds.
inline QByteArray chunkClaiming(const char* id, quint32 length, const QByteArray& body)
{
    return QByteArray(id, 4) + le32(length) + body;
}

// The 16 bytes of a plain format block; a block size of 0 is worked out from the others.
inline QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits, quint16 blockAlign = 0)
{
    if (blockAlign == 0)
        blockAlign = quint16(channels * (bits / 8));
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) + le16(bits);
}

// An extensible format block whose sub-format is a plain tag, or anything given.
inline QByteArray extensible(quint16 channels, quint32 rate, quint16 bits, quint16 subTag,
                             const QByteArray& subTail = QByteArray::fromHex("000000001000800000aa00389b71"))
{
    return format(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(0) + le16(subTag) + subTail;
}

inline QByteArray riff(const QByteArray& chunks, const char* form = "WAVE")
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + QByteArray(form, 4) + chunks;
}

// A plain wave of frames frames.
inline QByteArray wave(quint16 channels, quint32 rate, quint16 bits, int frames, quint16 tag = 1)
{
    return riff(chunk("fmt ", format(tag, channels, rate, bits))
                + chunk("data", QByteArray(frames * channels * (bits / 8), '\x11')));
}

}  // namespace wavefixtures
