from: wren
subject: the archive

The archive has no password,
only a key. Type:

decrypt civic-archive

When the key is gone:

connect civic-archive
