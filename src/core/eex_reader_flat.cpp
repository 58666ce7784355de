/*
 * Builds a flat, append-only list of nodes that the reader fills as it would a scenario tree. A
 * NodeId is a 1-based position in that list. Each node keeps its depth and either an index into a
 * separate key list or an offset and length into the image bytes; a key index of -1 marks a record
 * node. Removal only flags a node as not alive.
 */
#include "core/eex_reader_flat.h"

#include "core/eex_reader_internal.h"
#include "core/key_codec.h"

namespace core {

NodeId EexFlatTree::push(NodeId parent, Node node)
{
    if (parent != kNoNode) {
        if (parent < 1 || parent > size())
            return kNoNode;
        // Parent 3 is m_nodes[2]; a child's depth is its parent's plus one, while a node without a
        // parent keeps depth 0.
        node.depth = m_nodes[std::size_t(parent) - 1].depth + 1;
    }
    m_nodes.push_back(node);
    return NodeId(m_nodes.size());
}

NodeId EexFlatTree::addRoot(const QString &key, const QString &)
{
    // Only the first node can be the root; later calls add nothing.
    if (!m_nodes.empty())
        return kNoNode;
    m_keys.push_back(key);
    return push(kNoNode, Node{0, 0, 0, 0, true});
}

NodeId EexFlatTree::appendNew(NodeId parent, QString key, int, const QString &)
{
    m_keys.push_back(std::move(key));
    return push(parent, Node{0, 0, 0, std::int32_t(m_keys.size() - 1), true});
}

NodeId EexFlatTree::appendRecord(NodeId parent, qsizetype offset, int length, std::uint64_t, int)
{
    // An offset of 10 with length 8 in a 16-byte image is refused, since 18 > 16.
    if (offset < 0 || length < 0 || offset + length > m_image.size())
        return kNoNode;
    return push(parent, Node{0, length, std::uint32_t(offset), -1, true});
}

bool EexFlatTree::remove(NodeId n)
{
    // The reader removes only a marker it has just added, which has no children.
    if (n < 1 || n > size())
        return false;
    m_nodes[std::size_t(n) - 1].alive = false;
    return true;
}

QString EexFlatTree::key(NodeId n) const
{
    const Node &node = m_nodes[std::size_t(n) - 1];
    if (node.key >= 0)
        return m_keys[std::size_t(node.key)];
    // A record node without a key gets the hex text of its bytes followed by "_0".
    return eexHexText(reinterpret_cast<const std::uint8_t *>(m_image.constData()) + node.offset, node.length) +
           QStringLiteral("_0");
}

void EexFlatTree::rekeyNew(NodeId n, QString key, int)
{
    Node &node = m_nodes[std::size_t(n) - 1];
    if (node.key >= 0) {
        m_keys[std::size_t(node.key)] = std::move(key);
        return;
    }
    // Once a record node has been given a key, recordBytes returns an empty view for it.
    m_keys.push_back(std::move(key));
    node.key = std::int32_t(m_keys.size() - 1);
}

QByteArrayView EexFlatTree::recordBytes(int i) const
{
    // Here i is a 0-based index, unlike the NodeId taken by the methods above.
    const Node &node = m_nodes[std::size_t(i)];
    if (node.key >= 0)
        return {};
    return QByteArrayView(m_image.constData() + node.offset, node.length);
}

QStringView EexFlatTree::recordHex(int i) const
{
    const Node &node = m_nodes[std::size_t(i)];
    if (node.key < 0)
        return {};
    return recordPart(m_keys[std::size_t(node.key)]);
}

} // namespace core
