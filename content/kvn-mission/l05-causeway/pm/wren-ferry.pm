from: wren

Do not put ferry-times in
your link: public hosts are
refused. And never put the
target itself in the link.
