#include "search/searchListModel.h"

QHash<int, QByteArray> SearchListModel::roleNames() const
{
    return {
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {AvatarTextRole, "avatarText"},
        {AvatarColorRole, "avatarColor"},
        {AvatarIsGlyphRole, "avatarIsGlyph"},
    };
}
