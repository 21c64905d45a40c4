from: wren

You are through the core's
door. Now the route: click
backbone and glass-proxy-2 on
the map, then connect.
