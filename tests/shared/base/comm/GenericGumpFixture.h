// The fixture of the tests of the gumps the server describes, on
// communication's fixture of the test's program (Comm: CommTest, or one with
// every module's services): marked art and a nine-piece frame, and short
// ways to write the text query message and to install the art of the query
// and the hue picker.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"
#include "CommTestSupport.h"
#include "dialogs/HueGump.h"
#include "dialogs/StringQueryGump.h"
#include "resources/DHDCache.h"
#include "support/datafiles/ArtFormats.h"

namespace tw::test {

template <class Comm>
class GenericGumpFixture : public Comm {
protected:
    using Image = datafiles::Image;

    // Art with a border and a cross, so that pictures show where each piece
    // lies.
    static Image Marked(int w, int h, M_WORD fill, M_WORD mark) {
        Image img(w, h, fill);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == y) img.set(x, y, mark);
        return img;
    }

    std::vector<std::pair<int, Image>> Art() override {
        std::vector<std::pair<int, Image>> art = {
            {1, Marked(20, 10, datafiles::Rgb555(200, 60, 60), datafiles::Rgb555(250, 250, 250))},
            {2, Marked(20, 10, datafiles::Rgb555(60, 200, 60), datafiles::Rgb555(250, 250, 250))},
            {3, Marked(12, 12, datafiles::Rgb555(60, 60, 200), datafiles::Rgb555(250, 250, 0))},
            {4, Marked(12, 12, datafiles::Rgb555(200, 200, 60), datafiles::Rgb555(0, 0, 0))},
            // A pair whose pressed art is larger than its normal art.
            {5, Marked(10, 8, datafiles::Rgb555(60, 200, 200), datafiles::Rgb555(250, 0, 250))},
            {6, Marked(18, 15, datafiles::Rgb555(250, 150, 0), datafiles::Rgb555(0, 0, 250))},
        };
        // A nine-piece frame at 300..308: corners 8 x 8, edges and centre.
        const M_WORD frame[9] = {datafiles::Rgb555(120, 80, 40),   datafiles::Rgb555(150, 100, 50),
                                 datafiles::Rgb555(120, 80, 40),   datafiles::Rgb555(150, 100, 50),
                                 datafiles::Rgb555(230, 210, 160), datafiles::Rgb555(150, 100, 50),
                                 datafiles::Rgb555(120, 80, 40),   datafiles::Rgb555(150, 100, 50),
                                 datafiles::Rgb555(120, 80, 40)};
        for (int i = 0; i < 9; ++i) art.push_back({300 + i, Image(8, 8, frame[i])});
        return art;
    }

    // A text query 0xAB; the prompt and description lengths say what the
    // message claims, the texts are what it carries.
    static std::vector<M_BYTE> QueryMessage(const std::string& prompt,
                                            const std::string& description, int promptLength = -1,
                                            int descriptionLength = -1) {
        std::vector<M_BYTE> m;
        ByteWriter w(m);
        w.u8(0xAB).u16be(0).u32be(0x01020304).u16be(5);
        w.u16be(static_cast<M_WORD>(promptLength < 0 ? prompt.size() : promptLength)).raw(prompt);
        w.u8(1).u8(2).u32be(30);
        w.u16be(static_cast<M_WORD>(descriptionLength < 0 ? description.size() : descriptionLength))
            .raw(description);
        m[1] = static_cast<M_BYTE>(m.size() >> 8);
        m[2] = static_cast<M_BYTE>(m.size());
        return m;
    }

    // The art of the text query and the hue picker, with the picture of item
    // 3000 that the picker shows.
    static void InstallQueryArt(std::vector<std::pair<int, Image>> art) {
        art.push_back({CStringQueryGump::kArt, Image(300, 180, datafiles::Rgb555(90, 70, 50))});
        art.push_back({CHueGump::kArt, Image(240, 150, datafiles::Rgb555(50, 70, 90))});
        datafiles::IndexedPair statics;
        statics.add(0x4000 + 3000,
                    datafiles::EncodeStaticArt(Image(6, 9, datafiles::Rgb555(200, 30, 30))));
        CDHDCache::shutdown();
        InstallGumpArt(art, &statics);
    }
};

}  // namespace tw::test
